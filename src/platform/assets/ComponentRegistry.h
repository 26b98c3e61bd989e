#pragma once

#include <deque>
#include <functional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/assets/FieldList.h"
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

// Maps the type names used in files to component types. Types register at start-up, on the main thread,
// before the first file loads; loading threads only read.
//
//   ComponentRegistry::Global().Register<Spinner>("Spinner");
class ComponentRegistry {
public:
    static ComponentRegistry& Global();

    // Registering the same type again under the same name changes nothing.
    template <typename T>
    const ComponentType& Register(std::string name);

    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(std::type_index type) const;
    std::vector<std::string> Names() const;

private:
    const ComponentType& Add(ComponentType type);

    mutable std::shared_mutex mutex_;
    std::deque<ComponentType> types_;  // a deque keeps entries in place as it grows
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
