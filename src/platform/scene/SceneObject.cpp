/*
 * Keeps an object's component list and its cached effective active state up to date. Attaching a
 * component stores it and registers it with the scene; a new own flag recomputes the effective
 * state, which is passed to the components first and then down through the children.
 */
#include "platform/scene/SceneObject.h"

#include "platform/scene/Scene.h"

namespace platform {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

bool SceneObject::IsPersistent() const {
    const Transform* node = &transform_;
    while (node->Parent())
        node = node->Parent();
    return node->Owner().persistent_;
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& attached = *component;
    attached.object_ = this;
    // Relies on AddComponent having filled in the callback masks before calling Attach.
    CountTriggerListener(attached, 1);
    components_.push_back(std::move(component));
    scene_.Register(attached);
    return attached;
}

void SceneObject::CountTriggerListener(const Component& component, int change) {
    if (component.TriggerCallbacks() != 0)
        triggerListeners_ += change;
    if (component.TriggerCallbacks() & kTriggerStay)
        triggerStayListeners_ += change;
}

LiveComponents& SceneObject::Live() {
    return scene_.Live();
}

void SceneObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_.Parent();
    const bool active = activeSelf_ && (!parent || parent->Owner().activeInHierarchy_);
    // Descendants depend on this object only through the effective state, so an unchanged one ends
    // the walk here.
    if (active == activeInHierarchy_)
        return;
    activeInHierarchy_ = active;
    // Copy: a callback may add components to this object.
    const size_t count = components_.size();
    // Indexing survives reallocation of the vector, and the fixed count leaves out components
    // added meanwhile.
    for (size_t i = 0; i < count; ++i) {
        Component& component = *components_[i];
        if (active) {
            scene_.WakeUp(component);
        } else {
            component.SetLiveState(false);
            scene_.routines_.StopAll(component);
        }
    }
    // Copied, so a callback that reparents a child cannot upset the loop.
    const auto children = transform_.Children();
    for (Transform* child : children)
        child->Owner().RefreshActiveInHierarchy();
}

}  // namespace platform
