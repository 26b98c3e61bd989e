#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/DataAsset.h"
#include "platform/assets/LoadContext.h"
#include "platform/scene/Template.h"

namespace platform {

class Component;
struct ComponentType;
struct FieldEntry;
class Scene;
class Transform;

// A file's object tree, decoded and checked, ready to be built any number of times.
struct ComponentPlan {
    const ComponentType* type = nullptr;
    bool enabled = true;
    std::vector<Setter> settings;
    std::vector<const FieldEntry*> fields;  // the setting each setter sets, for overrides to replace
};

struct ObjectPlan {
    std::string name;
    int parent = -1;
    bool active = true;
    int layer = 0;
    std::string tag = "Untagged";
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1.0f};
    std::vector<ComponentPlan> components;
    std::vector<int> children;
};

// An object built from a template file, for writing it back as the template and its overrides: the
// instance as its file gives it (shared by every copy of a template holding it), and the node each of its
// overrides changes (-1 once removed).
struct InstancePlan {
    int node = -1;
    std::shared_ptr<const Json> authored;
    std::vector<int> targets;
};

// Nodes in depth-first order, so a parent always comes before its children.
struct TreePlan {
    std::vector<ObjectPlan> nodes;
    std::vector<int> roots;
    std::vector<InstancePlan> instances;
    size_t componentCount = 0;

    // The node at a slash-separated path of names from a root, or -1.
    int Find(std::string_view path) const;
    // The node at a path of names below the given node (the node itself for an empty path), or -1.
    int FindBelow(int node, std::string_view path) const;
};

// A stored object tree from a file. Its references to objects of the scene file that brought it in go
// through that scene's table, filled once the scene is built.
struct TemplatePlan {
    TreePlan tree;
    std::shared_ptr<std::vector<Ref<SceneObject>>> scene;
};

// Everything one load brings: the scene's tree (when it is a scene file), new data assets and templates.
struct LoadPlan {
    std::string file;
    bool hasScene = false;
    TreePlan scene;
    std::shared_ptr<std::vector<Ref<SceneObject>>> sceneTable =
        std::make_shared<std::vector<Ref<SceneObject>>>();
    std::vector<std::unique_ptr<DataAsset>> assets;
    std::vector<std::unique_ptr<Template>> templates;
    std::vector<std::shared_ptr<TemplatePlan>> templatePlans;  // by the index of templates
    std::vector<std::string> files;                            // every file read, as canonical paths
    LoadErrors errors;
};

// A tree being built: the objects made so far, by node index, and the components in plan order.
class TreeBuild {
public:
    explicit TreeBuild(const TreePlan& plan);

    // Makes up to count more objects with their components. Roots go under rootParent, or (for a
    // template) the first root is the given object.
    void CreateObjects(Scene& scene, Transform* rootParent, SceneObject* givenRoot, size_t count);
    // Applies up to count more objects' settings; needs every object created.
    void ApplySettings(BuildContext& context, size_t count);

    bool Created() const { return created_ == plan_.nodes.size(); }
    bool Applied() const { return applied_ == plan_.nodes.size(); }
    size_t CreatedCount() const { return created_; }
    size_t AppliedCount() const { return applied_; }
    const std::vector<SceneObject*>& Objects() const { return objects_; }

private:
    const TreePlan& plan_;
    std::vector<SceneObject*> objects_;
    std::vector<Component*> components_;
    size_t created_ = 0;
    size_t applied_ = 0;
    size_t appliedComponents_ = 0;
};

// Builds a whole template tree on a fresh root; errors are collected when asked for.
void BuildTemplate(const TemplatePlan& plan, SceneObject& root, LoadErrors* errors);

}  // namespace platform
