#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentCast.h"
#include "platform/scene/LiveComponents.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

namespace platform {

class Component;
class Scene;

// An entity of the scene: a name, an active flag, a layer, a tag, a placement in the hierarchy
// and the components that give it behaviour. Created and destroyed through its Scene.
class SceneObject final : public Object {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    Scene& GetScene() const { return scene_; }
    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    // Own flag versus the effective state, which also needs every parent active.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Marked objects survive scene loads; the mark applies to the whole tree of the object's root.
    bool IsPersistent() const;
    bool IsDestroyMarked() const { return destroyMarked_; }

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args);

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    void GetComponents(std::vector<T*>& out) const;
    // Searches this object and its descendants, depth first; inactive ones only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    // Searches this object and its ancestors.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // Whether a component of the object (until it is released) overrides any trigger callback, or
    // OnTriggerStay.
    bool HasTriggerListener() const { return triggerListeners_ > 0; }
    bool HasTriggerStayListener() const { return triggerStayListeners_ > 0; }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;

    Component& Attach(std::unique_ptr<Component> component);
    // Counts the component in (+1) or out (-1) of the object's trigger listeners.
    void CountTriggerListener(const Component& component, int change);
    LiveComponents& Live();
    void RefreshActiveInHierarchy();
    template <typename T>
    static T* Match(Component* component);

    Scene& scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    bool destroyMarked_ = false;
    bool releasing_ = false;
    int triggerListeners_ = 0;
    int triggerStayListeners_ = 0;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <typename T>
T* SceneObject::Match(Component* component) {
    return component->IsDestroyMarked() ? nullptr : ComponentCast<T>(component);
}

template <typename T, typename... Args>
T& SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->frameCallbacks_ = FrameCallbacksOf<T>();
    component->triggerCallbacks_ = TriggerCallbacksOf<T>();
    if constexpr (std::is_default_constructible_v<T>)
        component->addSameType_ = [](SceneObject& target) -> Component& { return target.AddComponent<T>(); };
    T& attached = static_cast<T&>(Attach(std::move(component)));
    if constexpr (requires { typename T::ListedAs; })
        Live().template Add<typename T::ListedAs>(attached);
    return attached;
}

template <typename T>
T* SceneObject::GetComponent() const {
    for (const auto& component : components_) {
        if (T* match = Match<T>(component.get()))
            return match;
    }
    return nullptr;
}

template <typename T>
void SceneObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& component : components_) {
        if (T* match = Match<T>(component.get()))
            out.push_back(match);
    }
}

template <typename T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_)
        return nullptr;
    if (T* own = GetComponent<T>())
        return own;
    for (Transform* child : transform_.Children()) {
        if (T* found = child->Owner().GetComponentInChildren<T>(includeInactive))
            return found;
    }
    return nullptr;
}

template <typename T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_)
        return;
    GetComponents(out);
    for (Transform* child : transform_.Children())
        child->Owner().GetComponentsInChildren(out, includeInactive);
}

template <typename T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

template <typename T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* node = &transform_; node; node = node->Parent()) {
        const SceneObject& object = node->Owner();
        if (!includeInactive && !object.activeInHierarchy_)
            continue;
        if (T* found = object.GetComponent<T>())
            return found;
    }
    return nullptr;
}

}  // namespace platform
