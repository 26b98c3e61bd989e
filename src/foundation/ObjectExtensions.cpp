/*
 * Helpers that empty a parent and switch objects on or off, where the overloads for other argument
 * types forward to the one doing the work.
 */
#include "foundation/ObjectExtensions.h"

void ObjectExtensions::DestroyChildren(platform::Transform& parent,
                                       const std::function<void(platform::Transform&)>& callback) {
    while (parent.ChildCount() > 0) {
        platform::Transform& child = parent.GetChild(0);
        // Detaching is what ends the loop: destruction waits for the end of the frame, so an
        // attached child would keep coming back at index 0.
        child.SetParent(nullptr, false);
        if (callback)
            callback(child);
        child.Owner().GetScene().Destroy(child.Owner());
    }
}

void ObjectExtensions::DestroyChildren(platform::SceneObject& parent,
                                       const std::function<void(platform::Transform&)>& callback) {
    DestroyChildren(parent.GetTransform(), callback);
}

bool ObjectExtensions::ToggleActive(platform::SceneObject& sceneObject, bool active) {
    if (sceneObject.ActiveSelf() == active)
        return false;
    sceneObject.SetActive(active);
    return true;
}

bool ObjectExtensions::ToggleActive(platform::Component& component, bool active) {
    return ToggleActive(component.GetSceneObject(), active);
}
