/*
 * Drives a walking character by combining a navigation agent, an animator and a state machine on
 * one object. Awake gathers these parts, and OnEnable switches the agent on a frame later. Each
 * Update then runs the movement hook, turns the object towards the agent's velocity and passes its
 * speed to the animator. States steer through SetDestination, HasReached and SetAnimationValue.
 * The parts are held as references that may be empty, so the methods test them before use.
 */
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "foundation/StateMachine.h"
#include "platform/animation/Animator.h"
#include "platform/nav/NavAgent.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Routine.h"

namespace platform {
// A declaration is enough here because Fields is a template member; the full FieldList is needed
// where Fields is instantiated.
template <typename T>
class FieldList;
}  // namespace platform

// Base of every character that walks the navigation mesh with an agent and behaves through a state
// machine whose states derive from T. Creatures and customers share it.
template <typename T>
class AICharacterController : public platform::Component {
public:
    static constexpr const char* kAnimationParameter = "animation";
    static constexpr const char* kWalkingSpeedParameter = "WalkingSpeed";

    static void Fields(platform::FieldList<AICharacterController>& f) {
        f.Add("character", &AICharacterController::character);
        f.Add("animator", &AICharacterController::animator);
    }

    virtual bool IsAlive() const { return alive; }
    virtual platform::NavAgent* Agent() const { return agent.Get(); }

    void Awake() override;
    void Start() override {}
    void OnEnable() override;
    void Update() override;

    // Writes the integer "animation" only when it changes.
    void SetAnimationValue(int value);
    bool CheckAnimationEnded(const std::string& anim) const;
    // Does nothing until Awake has added the state machine, so a state requested earlier is lost.
    template <typename S>
    void ChangeState() {
        if (StateMachine* machine = stateMachine.Get())
            machine->ChangeState<S>();
    }
    State* CurrentState() const {
        StateMachine* machine = stateMachine.Get();
        return machine ? machine->CurrentState() : nullptr;
    }

    bool HasReached(glm::vec3 destination, float maxDistance) const;
    // Warps the agent when it is on the mesh and can reach the point; otherwise places the object.
    void Move(glm::vec3 position);
    // Stopping means walking to the current position, so it follows SetDestination's rules and has
    // no effect while the agent is off the mesh.
    void Stop() { SetDestination(GetTransform().Position()); }
    // False, doing nothing, while the agent is missing, disabled or off the mesh.
    bool SetDestination(glm::vec3 position);
    void SetStoppingDistance(float distance);
    // Goes back to the distance the agent had in Awake, or to 0 if there was no agent then.
    void RestoreStoppingDistance() { SetStoppingDistance(stoppingDistance); }

protected:
    virtual void UpdateMovement() {}
    virtual void UpdateRotation();
    virtual void UpdateAnimator();

    platform::Ref<platform::SceneObject> character;
    platform::Ref<platform::Animator> animator;
    bool alive = true;
    platform::Ref<platform::NavAgent> agent;
    platform::Ref<StateMachine> stateMachine;
    // Last value passed to SetAnimationValue. It starts at 0, so a first request for 0 sends
    // nothing to the animator.
    int animationValue = 0;
    std::string animationState;

private:
    platform::Routine EnableAgentNextFrame();

    float stoppingDistance = 0;
};

template <typename T>
void AICharacterController<T>::Awake() {
    agent = GetComponent<platform::NavAgent>();
    // The agent never turns its object: UpdateRotation does, easing in.
    if (platform::NavAgent* navigation = agent.Get())
        stoppingDistance = navigation->StoppingDistance();
    // An animator set through the fields wins; the child search only fills an empty reference.
    if (!animator)
        animator = GetSceneObject().template GetComponentInChildren<platform::Animator>(true);
    stateMachine = &GetSceneObject().template AddComponent<StateMachine>();
}

template <typename T>
void AICharacterController<T>::OnEnable() {
    // Runs at each enabling. If the agent starts disabled, SetDestination returns false until the
    // next frame.
    StartRoutine(EnableAgentNextFrame());
}

template <typename T>
platform::Routine AICharacterController<T>::EnableAgentNextFrame() {
    co_await platform::NextFrame();
    // The agent is fetched after the wait, because it may have gone during that frame.
    if (platform::NavAgent* navigation = agent.Get())
        navigation->SetEnabled(true);
}

template <typename T>
void AICharacterController<T>::Update() {
    // A character that is not alive keeps its last rotation and animator speed, since all three
    // steps are skipped.
    if (!IsAlive())
        return;
    UpdateMovement();
    UpdateRotation();
    UpdateAnimator();
}

template <typename T>
void AICharacterController<T>::UpdateRotation() {
    platform::NavAgent* navigation = agent.Get();
    if (!navigation)
        return;
    const glm::vec3 velocity = navigation->Velocity();
    // A purely vertical velocity has no facing to turn to.
    if (velocity.x * velocity.x + velocity.z * velocity.z < 1e-10f)
        return;
    platform::Transform& transform = GetTransform();
    const glm::quat facing = platform::LookRotation(velocity, {0, 1, 0});
    // Each call covers a tenth of the remaining turn, so a character facing 90 degrees away has 81
    // left after one call and 72.9 after two. The share is per call, not per second.
    transform.SetRotation(glm::slerp(transform.Rotation(), facing, 0.1f));
}

template <typename T>
void AICharacterController<T>::UpdateAnimator() {
    platform::Animator* controller = animator.Get();
    platform::NavAgent* navigation = agent.Get();
    if (!controller || !navigation)
        return;
    const glm::vec3 velocity = navigation->Velocity();
    // Height is left out so that climbing adds no walking speed: a velocity of (3, 1, 4) gives 5.
    controller->SetFloat(kWalkingSpeedParameter, glm::length(glm::vec2(velocity.x, velocity.z)));
}

template <typename T>
void AICharacterController<T>::SetAnimationValue(int value) {
    if (value == animationValue)
        return;
    // Recorded whether or not an animator exists, so repeating the value later is still treated as
    // no change.
    animationValue = value;
    if (platform::Animator* controller = animator.Get())
        controller->SetInteger(kAnimationParameter, value);
}

// True while the animator's current state at index 0 has the name anim. It compares names only and
// does not look at playback time; without an animator it is false.
template <typename T>
bool AICharacterController<T>::CheckAnimationEnded(const std::string& anim) const {
    const platform::Animator* controller = animator.Get();
    return controller && controller->CurrentStateName(0) == anim;
}

template <typename T>
bool AICharacterController<T>::HasReached(glm::vec3 destination, float maxDistance) const {
    const glm::vec3 offset = GetTransform().Position() - destination;
    // Comparing squares avoids a square root. Height counts and the limit is inclusive: an offset
    // of (3, 0, 4) with a maximum of 5 compares 25 with 25 and has arrived.
    return glm::dot(offset, offset) <= maxDistance * maxDistance;
}

template <typename T>
void AICharacterController<T>::Move(glm::vec3 position) {
    platform::NavAgent* navigation = agent.Get();
    // The tests run left to right, so Warp is only called on an agent that is on the mesh; a
    // refused warp falls through to direct placement.
    if (navigation && navigation->IsOnNavMesh() && navigation->Warp(position))
        return;
    GetTransform().SetPosition(position);
}

template <typename T>
bool AICharacterController<T>::SetDestination(glm::vec3 position) {
    platform::NavAgent* navigation = agent.Get();
    if (!navigation || !navigation->IsActiveAndEnabled() || !navigation->IsOnNavMesh())
        return false;
    // The agent can still refuse the point, so false does not always mean that it was unavailable.
    return navigation->SetDestination(position);
}

// Leaves the remembered stoppingDistance alone, which is what lets RestoreStoppingDistance undo
// any number of changes.
template <typename T>
void AICharacterController<T>::SetStoppingDistance(float distance) {
    if (platform::NavAgent* navigation = agent.Get())
        navigation->SetStoppingDistance(distance);
}
