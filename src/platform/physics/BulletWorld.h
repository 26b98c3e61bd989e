#pragma once

// Internal to the physics folder: the Bullet side of PhysicsWorld. Nothing outside
// src/platform/physics includes this header.

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/TriggerPairs.h"
#include "platform/scene/HandlePool.h"
#include "platform/scene/SceneObject.h"

namespace platform {

inline btVector3 ToBullet(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBullet(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

// Everything the world keeps for one enabled collider.
struct ColliderRecord {
    Collider* collider = nullptr;
    uint32_t serial = 0;  // registration order
    PoolHandle handle;

    std::unique_ptr<btCollisionShape> shape;  // null for an empty mesh: the collider stays out of the world
    // Triangle data a mesh shape points into.
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshArrays;
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody when it carries its object's Rigidbody
    Rigidbody* body = nullptr;
    btTransform offset = btTransform::getIdentity();  // collider centre in the object's frame, scaled

    uint64_t transformVersion = 0;
    uint64_t meshVersion = 0;
    glm::vec3 scale{1.0f};
    int layer = 0;
    bool inWorld = false;
    bool trigger = false;
    bool dynamic = false;  // a simulated, non-kinematic rigid body
    bool controller = false;
    bool heard = true;        // a component of its object listens to trigger callbacks
    uint64_t placedStep = 0;  // the world's step count when it was last placed or rebuilt

    btRigidBody* RigidBody() const { return body ? static_cast<btRigidBody*>(object.get()) : nullptr; }
    SceneObject& Owner() const { return collider->GetSceneObject(); }
};

inline ColliderRecord* RecordOf(const btCollisionObject* object) {
    return static_cast<ColliderRecord*>(object->getUserPointer());
}

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    // Broadphase filter: which pairs the world tracks at all.
    struct PairFilter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    };

    // Skips the narrow phase of pairs where nothing moved since the last step: a still trigger and a
    // still collider keep the contact they had, which keeps a large, mostly static island cheap.
    struct Dispatcher : btCollisionDispatcher {
        using btCollisionDispatcher::btCollisionDispatcher;
        uint64_t step = 0;
        static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                 const btDispatcherInfo& info);
    };

    // Bullet re-bounds every collider each step, the static ones too (a static object counts as
    // active), which also keeps them all in the broadphase's tree of moving proxies. Colliders placed
    // by hand are re-bounded when they move (Sync); a step only needs to do the simulated bodies.
    struct DynamicsWorld : btDiscreteDynamicsWorld {
        using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
        void updateAabbs() override;
    };

    btDefaultCollisionConfiguration configuration;
    Dispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;

    HandlePool<ColliderRecord> records;
    uint32_t nextSerial = 1;
    uint64_t matrixVersion = 0;

    TriggerPairs triggers;
    btManifoldArray manifolds;  // scratch of the trigger pass
    btNodeStack nodeStack;      // scratch of overlap queries
    std::vector<ColliderRecord*> candidates;
    std::vector<ControllerColliderHit> controllerHits;

    // Null for a stale handle: a component's record released since.
    ColliderRecord* Find(PoolHandle handle) { return records.Find(handle); }
    const ColliderRecord* Find(PoolHandle handle) const { return records.Find(handle); }
    // The Bullet body of a rigid body's carrier, null when none carries it now.
    btRigidBody* RigidBodyOf(const Rigidbody& body) const;

    ColliderRecord& Allocate(Collider& collider);
    void Release(ColliderRecord& record);

    // Builds the shape for the collider's current description and scale.
    void BuildShape(ColliderRecord& record);
    // (Re)creates the collision object as a plain collider or as the carrier of a rigid body.
    void BuildObject(ColliderRecord& record, Rigidbody* body);
    void ApplyBodySettings(ColliderRecord& record);
    void AddToWorld(ColliderRecord& record);
    void RemoveFromWorld(ColliderRecord& record);
    void Refilter(ColliderRecord& record);

    btTransform ObjectTransform(const ColliderRecord& record) const;
    // Puts the collision object where its scene object is; a teleport also resets a kinematic body's motion.
    void PlaceFromTransform(ColliderRecord& record, bool teleport);
    void Sync(ColliderRecord& record);
    void SyncAll();
    void WriteBack();

    // Picks which collider of the object carries its Rigidbody, if any.
    static Collider* Carrier(SceneObject& object, Rigidbody* body);

    void CollectTriggerPairs();
    void SendTriggerEvents();
    bool Touching(btBroadphasePair& pair);

    // Query helpers.
    bool Accepts(const ColliderRecord& record, int layerMask, bool hitTriggers) const;
    int Overlap(btCollisionObject& query, Collider** buffer, int capacity, int layerMask, bool hitTriggers);
};

}  // namespace platform
