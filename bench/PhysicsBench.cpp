/*
 * Times the physics step and ray casts through the engine's components, and compares one trigger
 * scene with a bare Bullet world. TriggerLayout fixes the positions once; TriggerScene and
 * BareTriggerScene build their bodies from it and ask it where each mover is at their own running
 * time. Both add the same fixed delta per step, so after equal numbers of steps their movers stand
 * in the same places. Each benchmark creates its Engine before it reaches the shared PhysicsWorld,
 * and steps that world directly, so the rest of an engine frame stays out of the timings.
 */
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

using namespace platform;

namespace {

// Handles stays as well as entering and leaving, unlike EnterExitCounter below, so pairs that
// remain in contact have a listener too.
struct Counter : Component {
    int events = 0;
    void OnTriggerEnter(Collider&) override { ++events; }
    void OnTriggerStay(Collider&) override { ++events; }
    void OnTriggerExit(Collider&) override { ++events; }
};

// Sets the position before the caller adds a collider, so the collider is added to an object
// already in its place.
SceneObject& Place(Scene& scene, glm::vec3 position) {
    SceneObject& object = scene.CreateObject("Object");
    object.GetTransform().SetPosition(position);
    return object;
}

}  // namespace

// 500 colliders on a 60 × 60 island: 150 trigger volumes, 300 still solids and 50 movers that
// wander through the triggers, the same every run.
struct TriggerLayout {
    std::vector<glm::vec3> zones, solids, movers;

    TriggerLayout() {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> coordinate(-30.0f, 30.0f);
        const auto place = [&] { return glm::vec3(coordinate(random), 0, coordinate(random)); };
        for (int i = 0; i < 150; ++i)
            zones.push_back(place());
        for (int i = 0; i < 300; ++i)
            solids.push_back(place());
        for (int i = 0; i < 50; ++i)
            movers.push_back(place());
    }
    // Each mover circles its starting point at radius 4, one radian ahead of the mover before it.
    // Mover 0 at time 0 is offset by (4, 0, 0). The result depends only on index and time, never
    // on earlier calls, which keeps the two scenes aligned.
    glm::vec3 MoverAt(size_t i, float time) const {
        const float angle = time + static_cast<float>(i);
        return movers[i] + 4.0f * glm::vec3(std::cos(angle), 0, std::sin(angle));
    }
};

// The trigger scene through our components.
struct TriggerScene {
    Engine engine;
    std::vector<Transform*> movers;
    float time = 0.0f;

    explicit TriggerScene(const TriggerLayout& layout) {
        Scene& scene = engine.GetScene();
        for (glm::vec3 at : layout.zones) {
            auto& zone = Place(scene, at).AddComponent<BoxCollider>();
            zone.SetSize({3, 2, 3});
            zone.SetIsTrigger(true);
            zone.GetSceneObject().AddComponent<Counter>();
        }
        for (glm::vec3 at : layout.solids)
            Place(scene, at).AddComponent<SphereCollider>().SetRadius(0.4f);
        for (glm::vec3 at : layout.movers)
            movers.push_back(&Place(scene, at).AddComponent<CapsuleCollider>().GetTransform());
    }
    void Step(const TriggerLayout& layout) {
        time += Clock::kFixedDeltaTime;
        for (size_t i = 0; i < movers.size(); ++i)
            movers[i]->SetPosition(layout.MoverAt(i, time));
        // Moving the transforms above is part of the measured step, as setting the world
        // transforms is in the bare scene.
        PhysicsWorld::Get().PhysicsStep(Clock::kFixedDeltaTime);
    }
};

// The same bodies in a bare Bullet world doing the same work: only pairs with a trigger are tracked (as
// in ours, where no body is simulated), movers are kinematic, and each step ends by finding which
// trigger pairs touch.
struct BareTriggerScene {
    // Declaration order matters: the dispatcher reads the configuration while it is constructed,
    // and the world holds pointers to all four members above it, so they must be built before it
    // and destroyed after it.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    // Bullet takes half extents, so this is the 3 x 2 x 3 box of the component scene.
    btBoxShape zoneShape{btVector3(1.5f, 1.0f, 1.5f)};
    btSphereShape solidShape{0.4f};
    // Bullet's capsule height is the distance between the cap centres, so the whole capsule is 1 +
    // 2 * 0.5 = 2 high.
    btCapsuleShape moverShape{0.5f, 1.0f};
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btCollisionObject*> movers;
    btManifoldArray manifolds;
    float time = 0.0f;
    int touching = 0;

    explicit BareTriggerScene(const TriggerLayout& layout) {
        for (glm::vec3 at : layout.zones) {
            // Bullet keeps a pair only if each side's mask accepts the other's group. Zones accept
            // everything, while solids and movers accept only SensorTrigger, so zone pairs with
            // anything are kept and solid with solid, solid with mover and mover with mover are
            // dropped before any contact work.
            btCollisionObject& zone =
                Add(zoneShape, at, btBroadphaseProxy::SensorTrigger, btBroadphaseProxy::AllFilter);
            zone.setCollisionFlags(zone.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        }
        for (glm::vec3 at : layout.solids)
            Add(solidShape, at, btBroadphaseProxy::StaticFilter, btBroadphaseProxy::SensorTrigger);
        for (glm::vec3 at : layout.movers) {
            btCollisionObject& mover =
                Add(moverShape, at, btBroadphaseProxy::KinematicFilter, btBroadphaseProxy::SensorTrigger);
            // Assigned rather than combined, because a new btCollisionObject is flagged static and
            // a mover must lose that flag.
            mover.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
            mover.setActivationState(DISABLE_DEACTIVATION);
            movers.push_back(&mover);
        }
    }
    btCollisionObject& Add(btCollisionShape& shape, glm::vec3 at, int group, int mask) {
        auto object = std::make_unique<btCollisionObject>();
        // Shape and transform come before the object joins the world, which computes the object's
        // bounds from them on adding.
        object->setCollisionShape(&shape);
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
        world.addCollisionObject(object.get(), group, mask);
        objects.push_back(std::move(object));
        return *objects.back();
    }
    void Step(const TriggerLayout& layout) {
        time += Clock::kFixedDeltaTime;
        for (size_t i = 0; i < movers.size(); ++i) {
            const glm::vec3 at = layout.MoverAt(i, time);
            movers[i]->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
        }
        // With zero substeps allowed, Bullet takes exactly one step of the given length instead of
        // saving up time for later calls.
        world.stepSimulation(Clock::kFixedDeltaTime, 0, Clock::kFixedDeltaTime);
        touching = 0;
        btBroadphasePairArray& pairs = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
        for (int p = 0; p < pairs.size(); ++p) {
            if (!pairs[p].m_algorithm)
                continue;
            // The call below appends to the array, so without emptying it the contacts of earlier
            // pairs would be counted for this one.
            manifolds.resize(0);
            pairs[p].m_algorithm->getAllContactManifolds(manifolds);
            for (int m = 0; m < manifolds.size(); ++m) {
                // Overlapping bounds alone can leave a manifold with no contact points. The break
                // counts a pair once: manifolds with 0, 3 and 1 contacts add 1 to touching.
                if (manifolds[m]->getNumContacts() > 0) {
                    ++touching;
                    break;
                }
            }
        }
    }
};

// One iteration is one physics step.
static void BM_PhysicsTriggerStep(benchmark::State& state) {
    const TriggerLayout layout;
    TriggerScene scene(layout);
    for (auto _ : state)
        scene.Step(layout);
    // The layout gives 150 + 300 + 50 = 500, counted while the scene still exists.
    state.counters["colliders"] = PhysicsWorld::Get().ColliderCount();
}
BENCHMARK(BM_PhysicsTriggerStep)->Unit(benchmark::kMillisecond);

// Our step beside the bare Bullet world, both in one run; "ratio" is ours over Bullet's.
static void BM_PhysicsTriggerStepBesideBareBullet(benchmark::State& state) {
    using Wall = std::chrono::steady_clock;
    const TriggerLayout layout;
    TriggerScene scene(layout);
    BareTriggerScene bare(layout);
    double oursSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        // The two steps alternate within each iteration, so a change in the machine's load falls
        // on both sides of the ratio.
        const auto start = Wall::now();
        scene.Step(layout);
        const auto middle = Wall::now();
        bare.Step(layout);
        const auto end = Wall::now();
        oursSeconds += std::chrono::duration<double>(middle - start).count();
        bareSeconds += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = 1000.0 * oursSeconds / steps;
    state.counters["bare_ms"] = 1000.0 * bareSeconds / steps;
    // A ratio above 1 means our step is slower: 0.3 seconds against 0.2 gives 1.5.
    state.counters["ratio"] = oursSeconds / bareSeconds;
    // Taken from the last step only, not averaged like the times.
    state.counters["bare_touching_pairs"] = bare.touching;
}
BENCHMARK(BM_PhysicsTriggerStepBesideBareBullet)->UseManualTime()->Unit(benchmark::kMillisecond);

// Trigger volumes as the island has them: 150 zones that only care about entering and leaving, lying
// on a ground box and touching the walls beside them, and 50 movers carrying a trigger no one listens
// to (a sight cone) through them. One iteration is one physics step.
struct EnterExitCounter : Component {
    int events = 0;
    void OnTriggerEnter(Collider&) override { ++events; }
    void OnTriggerExit(Collider&) override { ++events; }
};

static void BM_PhysicsTriggersOnQuietGround(benchmark::State& state) {
    const TriggerLayout layout;
    Engine engine;
    Scene& scene = engine.GetScene();
    // The top is at y = 0, where the zones are centred, so every zone sinks into it. It reaches 35
    // each way, past the movers' farthest centre at 30 + 4 = 34.
    Place(scene, {0, -0.5f, 0}).AddComponent<BoxCollider>().SetSize({70, 1, 70});
    for (glm::vec3 at : layout.zones) {
        auto& zone = Place(scene, at).AddComponent<SphereCollider>();
        zone.SetRadius(1.5f);
        zone.SetIsTrigger(true);
        zone.GetSceneObject().AddComponent<EnterExitCounter>();
        // The wall spans 1.25 to 1.75 from the zone's centre in x and the zone reaches 1.5, so the
        // two overlap for the whole run.
        Place(scene, at + glm::vec3(1.5f, 0, 0)).AddComponent<BoxCollider>().SetSize({0.5f, 2, 3});
    }
    std::vector<Transform*> movers;
    for (glm::vec3 at : layout.movers) {
        auto& sight = Place(scene, at).AddComponent<BoxCollider>();
        sight.SetSize({2, 0.2f, 2});
        sight.SetIsTrigger(true);
        movers.push_back(&sight.GetTransform());
    }
    float time = 0.0f;
    for (auto _ : state) {
        time += Clock::kFixedDeltaTime;
        for (size_t i = 0; i < movers.size(); ++i)
            movers[i]->SetPosition(layout.MoverAt(i, time));
        PhysicsWorld::Get().PhysicsStep(Clock::kFixedDeltaTime);
    }
    // One ground box, 150 zones, 150 walls and 50 movers make 351.
    state.counters["colliders"] = PhysicsWorld::Get().ColliderCount();
}
BENCHMARK(BM_PhysicsTriggersOnQuietGround)->Unit(benchmark::kMillisecond);

// A 60 × 60 floor with 20 box obstacles; rays at knee height in random directions over 10 units.
static void BM_PhysicsRaycast(benchmark::State& state) {
    Engine engine;
    Scene& scene = engine.GetScene();
    Place(scene, {0, -0.5f, 0}).AddComponent<BoxCollider>().SetSize({60, 1, 60});
    std::mt19937 random(11);
    std::uniform_real_distribution<float> coordinate(-28.0f, 28.0f);
    for (int i = 0; i < 20; ++i) {
        // Centred at 1 and 2 high, the boxes stand on the floor from 0 to 2, so level rays at 0.5
        // can hit their sides but never the floor.
        Place(scene, {coordinate(random), 1, coordinate(random)})
            .AddComponent<BoxCollider>()
            .SetSize({2, 2, 2});
    }
    engine.Step();
    engine.Step();
    std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
    // Rays are drawn before the loop so that random number generation is not timed. Sine and
    // cosine of one angle give a direction of length 1.
    std::vector<std::pair<glm::vec3, glm::vec3>> rays;
    for (int i = 0; i < 1024; ++i) {
        const float a = angle(random);
        rays.push_back({{coordinate(random), 0.5f, coordinate(random)}, {std::sin(a), 0, std::cos(a)}});
    }
    PhysicsWorld& world = PhysicsWorld::Get();
    size_t next = 0;
    int hits = 0;
    for (auto _ : state) {
        // The mask wraps the index, so cast 1024 uses ray 0 again. It works only while the number
        // of rays is a power of two and the mask is one less.
        const auto& [origin, direction] = rays[next++ & 1023];
        RaycastHit hit;
        hits += world.Raycast(origin, direction, 10.0f, Physics::kAllLayers, QueryTriggerInteraction::Ignore,
                              hit);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PhysicsRaycast)->Unit(benchmark::kNanosecond);
