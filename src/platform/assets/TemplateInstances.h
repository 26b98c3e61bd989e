#pragma once

#include <memory>
#include <vector>

#include "platform/assets/LoadContext.h"
#include "platform/scene/Object.h"

namespace platform {

struct TreePlan;

// The objects of the running scene that were built from template files, each with the instance as its
// file gave it, so it can be written back the same way: the template and its overrides only, with the
// current values of what the overrides set.
class TemplateInstances {
public:
    // Records the instances of a tree just built (objects by node index).
    void Add(const TreePlan& tree, const std::vector<SceneObject*>& objects);
    // Forgets instances whose objects are gone.
    void Prune();
    size_t Count() const { return records_.size(); }

    bool IsInstance(const SceneObject& object) const { return Find(object) != nullptr; }
    // The instance entry for a scene file: "template", the root's own values, "overrides". Null when the
    // object was not built from a template file.
    Json Write(const SceneObject& root) const;

private:
    struct Record {
        Ref<SceneObject> root;
        std::shared_ptr<const Json> authored;
        std::vector<Ref<SceneObject>> targets;  // by override
    };

    const Record* Find(const SceneObject& object) const;

    std::vector<Record> records_;
};

}  // namespace platform
