#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interaction/InteractionActor.h"
#include "interaction/InteractionController.h"
#include "interaction/InteractionTrigger.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"

namespace interaction_test {

using namespace platform;

// Every handler call as "<actor> <handler>"; per-actor instances are fresh components, so the log is
// shared by all of them.
inline std::vector<std::string> journal;

inline void Note(const InteractionController& controller, const char* what) {
    const InteractionActor* actor = controller.currentActor();
    journal.push_back((actor ? actor->GetSceneObject().Name() : std::string("-")) + " " + what);
}

// A station that writes down its handlers and can end its interaction by itself.
struct Station : InteractionController {
    int endAfterInteractingFrames = -1;  // -1: runs until the actor leaves
    int interactingFrames = 0;

    InteractionState State() const { return interactionState; }

    void OnInteractionFailed() override { Note(*this, "failed"); }
    void OnInteractionBegin() override {
        Note(*this, "begin");
        InteractionController::OnInteractionBegin();
    }
    void OnInteractionTransitionIn() override {
        Note(*this, "in");
        InteractionController::OnInteractionTransitionIn();
    }
    void OnInteraction() override {
        if (interactingFrames++ == 0)
            Note(*this, "interacting");
        if (interactingFrames == endAfterInteractingFrames)
            EndInteraction();
    }
    void OnInteractionEnd() override {
        Note(*this, "end");
        interactingFrames = 0;
        InteractionController::OnInteractionEnd();
    }
};

struct PhysicsStepCounter : Component {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

// An engine with one trigger volume at the origin driving a controller of type C, and helpers to walk
// actors in and out of it.
template <typename C = Station>
struct Stage {
    Engine engine;
    C* station = nullptr;
    InteractionTrigger* trigger = nullptr;
    PhysicsStepCounter* counter = nullptr;

    explicit Stage(InteractionActorType triggerRoles = InteractionActorType::Player) {
        journal.clear();
        Layers::Reset();
        Scene& scene = engine.GetScene();
        counter = &scene.CreateObject("Clock").AddComponent<PhysicsStepCounter>();
        SceneObject& spot = scene.CreateObject("Spot");
        auto& volume = spot.AddComponent<SphereCollider>();
        volume.SetRadius(1.0f);
        volume.SetIsTrigger(true);
        // The controller before the trigger, so an actor admitted from the queue is still in Begin at
        // the end of the frame that admitted it.
        station = &spot.AddComponent<C>();
        trigger = &spot.AddComponent<InteractionTrigger>();
        trigger->controller = station;
        trigger->actorType = triggerRoles;
        engine.Step();
    }

    InteractionActor& Actor(const std::string& name,
                            InteractionActorType roles = InteractionActorType::Player) {
        SceneObject& body = engine.GetScene().CreateObject(name);
        body.GetTransform().SetPosition(Away(name));
        body.AddComponent<SphereCollider>().SetRadius(0.3f);
        auto& actor = body.AddComponent<InteractionActor>();
        actor.actorType = roles;
        return actor;
    }

    // Runs frames until one more physics step (and the frame it ran in) is done.
    void StepPhysics() {
        const int target = counter->steps + 1;
        while (counter->steps < target)
            engine.Step();
    }
    void Enter(InteractionActor& actor) {
        actor.GetTransform().SetPosition({0, 0, 0});
        StepPhysics();
    }
    void Leave(InteractionActor& actor) {
        actor.GetTransform().SetPosition(Away(actor.GetSceneObject().Name()));
        StepPhysics();
    }
    // Leaves at once, without waiting for a physics step: a collider switched off sends its leave.
    void LeaveNow(InteractionActor& actor) {
        actor.GetSceneObject().GetComponent<SphereCollider>()->SetEnabled(false);
    }
    void Frames(int count) { engine.StepFrames(count); }

    std::vector<std::string> Names(const std::vector<Ref<InteractionActor>>& actors) const {
        std::vector<std::string> names;
        for (const auto& actor : actors)
            names.push_back(actor ? actor->GetSceneObject().Name() : "-");
        return names;
    }

private:
    static glm::vec3 Away(const std::string& name) {
        return {10.0f + 3.0f * static_cast<float>(std::hash<std::string>{}(name) % 50), 0, 0};
    }
};

inline std::vector<std::string> TakeJournal() {
    return std::exchange(journal, {});
}

}  // namespace interaction_test
