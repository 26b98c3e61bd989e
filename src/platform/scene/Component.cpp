/*
 * Turns changes of a component's enabled flag and of its object's activity into OnEnable and
 * OnDisable calls. They meet in SetLiveState, which calls back only when the combined state really
 * changes and queues Start with the scene while the component has not started. Routines are handed
 * to the scene's scheduler with this component as owner.
 */
#include "platform/scene/Component.h"

#include <stdexcept>

#include "platform/scene/Scene.h"

namespace platform {

Component::~Component() = default;

Component& Component::AddComponentOfSameType(SceneObject& target) const {
    if (!addSameType_)
        throw std::logic_error("this component type needs arguments to be made");
    return addSameType_(target);
}

Transform& Component::GetTransform() const {
    return object_->GetTransform();
}

Scene& Component::GetScene() const {
    return object_->GetScene();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    SetLiveState(enabled && object_->ActiveInHierarchy());
}

bool Component::IsActiveAndEnabled() const {
    return live_;
}

RoutineId Component::StartRoutine(Routine routine) {
    // As in most engines, an inactive object cannot run routines.
    if (!object_->ActiveInHierarchy() || destroyMarked_)
        return 0;
    return GetScene().routines_.Start(*this, std::move(routine), GetScene().GetClock());
}

void Component::StopRoutine(RoutineId routine) {
    GetScene().routines_.Stop(routine);
}

void Component::StopAllRoutines() {
    GetScene().routines_.StopAll(*this);
}

void Component::SetLiveState(bool live) {
    // Going live needs all three flags, so enabling a component that has not had its Awake does
    // nothing here; WakeUp announces it later.
    live = live && awoken_ && enabled_ && !destroyMarked_;
    if (live == live_)
        return;
    // Stored before the callback, so a SetEnabled call made inside OnEnable or OnDisable compares
    // against the new state.
    live_ = live;
    if (live) {
        OnEnable();
        if (!started_)
            GetScene().QueueStart(*this);
    } else {
        OnDisable();
    }
}

}  // namespace platform
