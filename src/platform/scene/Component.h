#pragma once

#include <cstdint>
#include <type_traits>

#include "platform/scene/Object.h"

namespace platform {

class Collider;
class Scene;
class SceneObject;
class Transform;
class Routine;
struct ControllerColliderHit;

using RoutineId = uint64_t;

// Behaviour attached to a scene object. The engine calls the virtual callbacks below; each does
// nothing unless overridden.
//
// Lifecycle, as a component sees it:
//   Awake            once, when the object is first active in the hierarchy (at once if it already is)
//   OnEnable         each time it becomes active and enabled
//   Start            once, before its first Update, also for components added at run time
//   FixedUpdate      every physics step (0.02 s of game time)
//   Update           every frame;  LateUpdate after every Update of the frame
//   OnDisable        each time it stops being active and enabled (also just before OnDestroy)
//   OnDestroy        once, at the end of the frame in which it or its object was destroyed
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    SceneObject& GetSceneObject() const { return *object_; }
    Transform& GetTransform() const;
    Scene& GetScene() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroyMarked() const { return destroyMarked_; }
    bool HasStarted() const { return started_; }
    // The trigger callbacks its type overrides, as a mask of TriggerCallback bits; the physics skips
    // pairs and events no one hears.
    uint8_t TriggerCallbacks() const { return triggerCallbacks_; }

    template <typename T>
    T* GetComponent() const;

    // Adds a fresh component of this component's own concrete type, with default settings. Only types
    // that can be made without arguments can be copied this way.
    Component& AddComponentOfSameType(SceneObject& target) const;

    // Timed routines owned by this component; they stop when its object is deactivated or destroyed.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId routine);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit&) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

private:
    friend class Scene;
    friend class SceneObject;
    friend class RoutineScheduler;

    void SetLiveState(bool live);

    SceneObject* object_ = nullptr;
    Component& (*addSameType_)(SceneObject&) = nullptr;  // set by SceneObject::AddComponent<T>
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // Active in the hierarchy and enabled, as last announced by OnEnable/OnDisable.
    bool started_ = false;
    bool destroyMarked_ = false;
    bool awaitingBuild_ = false;  // Added inside an open build; wakes when the build closes.
    bool releasing_ = false;      // Its OnDestroy has run; freed at the end of the destruction pass.
    int routineCount_ = 0;
    uint64_t order_ = 0;  // place in the scene's creation order
    uint8_t frameCallbacks_ = 0;
    uint8_t triggerCallbacks_ = 0xff;  // all, until AddComponent<T> tells otherwise
};

// The every-frame callbacks a component type overrides, as a mask of FrameCallback bits; the scene calls
// only those. An override this code cannot see (a private one) counts as there.
enum FrameCallback : uint8_t { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4 };

template <typename T>
constexpr uint8_t FrameCallbacksOf() {
    using Inherited = void (Component::*)();
    const bool update = !requires {
        requires std::is_same_v<decltype(&T::Update), Inherited>;
    };
    const bool lateUpdate = !requires {
        requires std::is_same_v<decltype(&T::LateUpdate), Inherited>;
    };
    const bool fixedUpdate = !requires {
        requires std::is_same_v<decltype(&T::FixedUpdate), Inherited>;
    };
    return (update ? kUpdate : 0) | (lateUpdate ? kLateUpdate : 0) | (fixedUpdate ? kFixedUpdate : 0);
}

// The trigger callbacks a component type overrides, as a mask; an override this code cannot see counts
// as there.
enum TriggerCallback : uint8_t { kTriggerEnter = 1, kTriggerStay = 2, kTriggerExit = 4 };

template <typename T>
constexpr uint8_t TriggerCallbacksOf() {
    using Inherited = void (Component::*)(Collider&);
    const bool enter = !requires {
        requires std::is_same_v<decltype(&T::OnTriggerEnter), Inherited>;
    };
    const bool stay = !requires {
        requires std::is_same_v<decltype(&T::OnTriggerStay), Inherited>;
    };
    const bool exit = !requires {
        requires std::is_same_v<decltype(&T::OnTriggerExit), Inherited>;
    };
    return (enter ? kTriggerEnter : 0) | (stay ? kTriggerStay : 0) | (exit ? kTriggerExit : 0);
}

}  // namespace platform

#include "platform/scene/SceneObject.h"
