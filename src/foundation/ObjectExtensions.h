#pragma once

#include <functional>
#include <string_view>

#include "platform/scene/Scene.h"

// Helpers on the scene hierarchy.
struct ObjectExtensions {
    // Detaches every child (keeping its local placement), hands it to the callback when one is given,
    // and destroys it at the end of the frame.
    static void DestroyChildren(platform::Transform& parent,
                                const std::function<void(platform::Transform&)>& callback = {});
    static void DestroyChildren(platform::SceneObject& parent,
                                const std::function<void(platform::Transform&)>& callback = {});

    // The T component of the descendant at the slash-separated path below root, or null. deep is
    // accepted for the callers that pass it and does not change the result.
    template <typename T>
    static T* FindObject(const platform::Transform& root, std::string_view name, bool deep = false);
    template <typename T>
    static T* FindObject(const platform::SceneObject& root, std::string_view name, bool deep = false) {
        return FindObject<T>(root.GetTransform(), name, deep);
    }
    template <typename T>
    static T* FindObject(const platform::Component& root, std::string_view name, bool deep = false) {
        return FindObject<T>(root.GetTransform(), name, deep);
    }

    // Sets the object's own active flag; false when it already was in that state.
    static bool ToggleActive(platform::SceneObject& sceneObject, bool active);
    static bool ToggleActive(platform::Component& component, bool active);
};

template <typename T>
T* ObjectExtensions::FindObject(const platform::Transform& root, std::string_view name, bool /*deep*/) {
    platform::Transform* found = root.Find(name);
    return found ? found->Owner().GetComponent<T>() : nullptr;
}
