#pragma once

#include <functional>
#include <string>

namespace platform {

class SceneObject;

// A stored description of an object tree. Instantiating runs the builder on a fresh root, so every
// reference the builder wires up points into the new copy. Builders from code serve tests and small
// tools; templates read from scene files build the same way.
class Template {
public:
    using Builder = std::function<void(SceneObject& root)>;

    Template() = default;
    Template(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}

    const std::string& Name() const { return name_; }
    bool IsEmpty() const { return !builder_; }
    void Build(SceneObject& root) const {
        if (builder_)
            builder_(root);
    }

private:
    std::string name_;
    Builder builder_;
};

}  // namespace platform
