#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/assets/FieldList.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/scene/SceneObject.h"

namespace platform {

// A component type files can name: how to add it to an object, its settings and bindable methods.
struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<Component&(SceneObject&)> add;
    // The first live component of exactly this registered type (or one derived from it) on the object.
    std::function<Component*(const SceneObject&)> find;
    // The component as the pointer the field and method entries expect.
    void* (*fieldOwner)(Component&) = nullptr;
    std::vector<FieldEntry> fields;
    std::vector<MethodEntry> methods;

    const MethodEntry* FindMethod(std::string_view method) const;
    // The settings' current values, for debugging views.
    Json Write(const Component& component) const;
};

// The component types files can name.
//
//   ComponentRegistry::Global().Register<Spinner>("Spinner");
class ComponentRegistry : public TypeRegistry<ComponentType> {
public:
    static ComponentRegistry& Global();

    template <typename T>
    const ComponentType& Register(std::string name);

    // A rule across the objects of a scene file being loaded (such as ids that must differ), checked
    // once they are built and before the scene is switched to: each problem it adds fails the load.
    using SceneRule = std::function<void(const std::vector<Ref<SceneObject>>& objects,
                                         const std::string& file, LoadErrors& errors)>;
    // Registering again under the same name replaces the rule.
    void SetSceneRule(const std::string& name, SceneRule rule) { sceneRules_[name] = std::move(rule); }
    void CheckSceneRules(const std::vector<Ref<SceneObject>>& objects, const std::string& file,
                         LoadErrors& errors) const {
        for (const auto& [name, rule] : sceneRules_)
            rule(objects, file, errors);
    }

private:
    ComponentRegistry() : TypeRegistry("component") {}

    std::map<std::string, SceneRule> sceneRules_;
};

template <typename T>
const ComponentType& ComponentRegistry::Register(std::string name) {
    static_assert(std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>,
                  "registered components derive from Component and have a default constructor");
    FieldList<T> list = FieldList<T>::Of();
    ComponentType type;
    type.name = std::move(name);
    type.type = typeid(T);
    type.add = [](SceneObject& object) -> Component& { return object.AddComponent<T>(); };
    type.find = [](const SceneObject& object) -> Component* { return object.GetComponent<T>(); };
    type.fieldOwner = [](Component& component) -> void* { return static_cast<T*>(&component); };
    type.fields = list.Fields();
    type.methods = list.Methods();
    return Add(std::move(type));
}

}  // namespace platform
