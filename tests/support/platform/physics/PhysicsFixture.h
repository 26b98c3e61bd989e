/*
 * Gives physics tests an engine with a clock object, helpers that build colliders, and a shared
 * log of trigger callbacks. A test places shapes with Box or Sphere, attaches a listener with
 * Listen, advances with StepPhysics and reads the events with TakeLog. Layers are global state, so
 * they are reset both before and after each test.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace physics_test {

using namespace platform;

// Counts physics steps, so a test can advance exactly one.
struct StepCounter : Component {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

// Writes every trigger callback as "<own object> <event> <other object>".
struct TriggerLog : Component {
    std::vector<std::string>* log = nullptr;
    // Needs log to be set first, which Listen does right after adding the component.
    void Write(const char* event, Collider& other) {
        log->push_back(GetSceneObject().Name() + " " + event + " " + other.GetSceneObject().Name());
    }
    void OnTriggerEnter(Collider& other) override { Write("enter", other); }
    void OnTriggerStay(Collider& other) override { Write("stay", other); }
    void OnTriggerExit(Collider& other) override { Write("exit", other); }
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() {
        Layers::Reset();
        counter_ = &engine.GetScene().CreateObject("Clock").AddComponent<StepCounter>();
        // Runs one frame before the test body, so the step count need not be zero when a test
        // starts.
        engine.Step();
    }
    ~PhysicsTest() override { Layers::Reset(); }

    SceneObject& Object(const std::string& name, glm::vec3 position) {
        SceneObject& object = engine.GetScene().CreateObject(name);
        object.GetTransform().SetPosition(position);
        return object;
    }
    BoxCollider& Box(const std::string& name, glm::vec3 position, glm::vec3 size, bool trigger = false) {
        auto& box = Object(name, position).AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetIsTrigger(trigger);
        return box;
    }
    SphereCollider& Sphere(const std::string& name, glm::vec3 position, float radius, bool trigger = false) {
        auto& sphere = Object(name, position).AddComponent<SphereCollider>();
        sphere.SetRadius(radius);
        sphere.SetIsTrigger(trigger);
        return sphere;
    }
    TriggerLog& Listen(Collider& collider) {
        auto& listener = collider.GetSceneObject().AddComponent<TriggerLog>();
        listener.log = &log;
        return listener;
    }
    // Runs frames until exactly one more physics step has happened.
    void StepPhysics(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            // The goal is relative to the current count: at 4 steps it is 5. Frames in which no
            // physics step falls simply repeat the loop.
            const int target = counter_->steps + 1;
            while (counter_->steps < target)
                engine.Step();
        }
    }
    // Empties the log while returning it, so the next call holds only newer events. Listeners keep
    // pointing at the same vector and need no new setup.
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

    Engine engine;
    std::vector<std::string> log;

private:
    StepCounter* counter_ = nullptr;
};

}  // namespace physics_test
