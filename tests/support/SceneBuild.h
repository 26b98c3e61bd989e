#pragma once

#include <string>

#include "platform/scene/Scene.h"

namespace testsupport {

// Adds a component to a new object and lets configure set its authored settings before it wakes,
// the way a scene file sets them before the engine's creation step.
template <typename T, typename Configure>
T& Build(platform::Scene& scene, const std::string& name, Configure configure,
         platform::Transform* parent = nullptr) {
    platform::Scene::BuildScope build(scene);
    T& component = scene.CreateObject(name, parent).AddComponent<T>();
    configure(component);
    return component;
}

template <typename T>
T& Build(platform::Scene& scene, const std::string& name) {
    return Build<T>(scene, name, [](T&) {});
}

}  // namespace testsupport
