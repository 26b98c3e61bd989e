/*
 * Runs the Bullet simulation and keeps three things in agreement: the scene's colliders and
 * bodies, one record per registered collider, and the Bullet object that record owns. A step
 * carries scene changes into Bullet, simulates, writes moved bodies back, gathers touching trigger
 * pairs and only then calls components, because callbacks may add or remove colliders. An object's
 * rigid body is carried by one of its colliders, and changing the carrier or its settings rebuilds
 * the Bullet object while the velocity is handed over through the component. Calls for
 * unregistered colliders do nothing, and bodies without a carrier use the velocity stored in the
 * component.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

namespace platform {

namespace {

// Get() is called by every collider and query; remember the last engine's world instead of
// searching the services each time. The world forgets itself when it goes.
Engine* cachedEngine = nullptr;
PhysicsWorld* cachedWorld = nullptr;

constexpr float kMaxBoxMargin = 0.04f;

// Gives the bit to look for in a component's TriggerCallbacks(). The final 0 matches no component.
uint8_t CallbackOf(TriggerPairs::Kind kind) {
    switch (kind) {
        case TriggerPairs::Kind::Enter:
            return kTriggerEnter;
        case TriggerPairs::Kind::Stay:
            return kTriggerStay;
        case TriggerPairs::Kind::Exit:
            return kTriggerExit;
    }
    return 0;
}

// Tells the listening components on self's object about other. Each call has its own try block, so
// a component that throws a standard exception does not keep the rest from hearing the event.
void SendTrigger(TriggerPairs::Kind kind, Collider& self, Collider& other) {
    SceneObject& object = self.GetSceneObject();
    const uint8_t callback = CallbackOf(kind);
    const size_t count = object.Components().size();  // a callback may add components
    for (size_t i = 0; i < count; ++i) {
        // Indexed afresh each time, because a callback that adds a component may reallocate the
        // list and would invalidate an iterator.
        Component& component = *object.Components()[i];
        if (component.IsDestroyMarked() || !(component.TriggerCallbacks() & callback))
            continue;
        try {
            switch (kind) {
                case TriggerPairs::Kind::Enter:
                    component.OnTriggerEnter(other);
                    break;
                case TriggerPairs::Kind::Stay:
                    component.OnTriggerStay(other);
                    break;
                case TriggerPairs::Kind::Exit:
                    component.OnTriggerExit(other);
                    break;
            }
        } catch (const std::exception& error) {
            Log("A trigger callback of a component on \"" + object.Name() + "\" failed: " + error.what());
        }
    }
}

// Expects half extents that are not negative. A plate of (1, 0.02, 1) gets a margin of 0.02, a
// cube of 0.5 keeps 0.04.
std::unique_ptr<btBoxShape> MakeBox(glm::vec3 halfExtents) {
    auto box = std::make_unique<btBoxShape>(ToBullet(halfExtents));
    // Bullet keeps its margin inside the box; a margin larger than a thin side would turn it inside out.
    box->setMargin(std::min(kMaxBoxMargin, std::min({halfExtents.x, halfExtents.y, halfExtents.z})));
    return box;
}

}  // namespace

// ---- Impl -------------------------------------------------------------------------------------

PhysicsWorld::Impl::Impl() {
    world.setGravity(btVector3(0, -9.81f, 0));
    // Set before anything is added, since pairs are filtered at the moment they appear.
    world.getPairCache()->setOverlapFilterCallback(&filter);
    dispatcher.setNearCallback(&Dispatcher::NearCallback);
    matrixVersion = Layers::MatrixVersion();
}

// Saves the narrow phase for pairs in which nothing moved. Their contact points from the last run
// stay in the pair's algorithm, so Touching still gets the right answer for a resting trigger
// pair.
void PhysicsWorld::Impl::Dispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                                  const btDispatcherInfo& info) {
    const uint64_t step = static_cast<Dispatcher&>(dispatcher).step;
    const ColliderRecord* a = RecordOf(static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject));
    const ColliderRecord* b = RecordOf(static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject));
    // The counter goes up after each simulation, so a collider placed while it reads 7 counts as
    // moved in step 7 and as still in step 8, unless it is placed again. A pair with a dynamic
    // body is never still.
    const bool still = !a->dynamic && !b->dynamic && a->placedStep != step && b->placedStep != step;
    if (pair.m_algorithm && still)
        return;
    defaultNearCallback(pair, dispatcher, info);
}

// Refreshes bounds only for awake dynamic bodies. Static and kinematic objects get theirs in
// PlaceFromTransform when they move, so a large resting scene costs nothing here.
void PhysicsWorld::Impl::DynamicsWorld::updateAabbs() {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (!body->isStaticOrKinematicObject() && body->isActive())
            updateSingleAabb(body);
    }
}

// The Bullet world holds raw pointers to objects the records own, so they are taken out while both
// still exist.
PhysicsWorld::Impl::~Impl() {
    records.ForEach([&](PoolHandle, ColliderRecord& record) { RemoveFromWorld(record); });
}

// Bullet asks this instead of comparing the group and mask bits given in AddToWorld. A pair
// refused here gets no contacts and no trigger events, and the answer holds until one side is
// re-added, which is why changes to layer or listeners go through Refilter.
bool PhysicsWorld::Impl::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a,
                                                             btBroadphaseProxy* b) const {
    const ColliderRecord* first = RecordOf(static_cast<btCollisionObject*>(a->m_clientObject));
    const ColliderRecord* second = RecordOf(static_cast<btCollisionObject*>(b->m_clientObject));
    if (!first || !second)
        return false;
    SceneObject& firstOwner = first->Owner();
    SceneObject& secondOwner = second->Owner();
    if (&firstOwner == &secondOwner || !Layers::GetCollision(first->layer, second->layer))
        return false;
    // A body does not collide with colliders riding on it further down its own hierarchy.
    if (first->dynamic && secondOwner.GetTransform().IsChildOf(firstOwner.GetTransform()))
        return false;
    if (second->dynamic && firstOwner.GetTransform().IsChildOf(secondOwner.GetTransform()))
        return false;
    // Nothing would hear of a trigger pair where neither object listens to trigger callbacks.
    if (first->trigger || second->trigger)
        return first->heard || second->heard;
    // Solid pairs matter only when something is simulated.
    return first->dynamic || second->dynamic;
}

// Creates the record with copies of the collider's layer, trigger flag and listener state, but no
// shape or Bullet object yet; BuildObject adds those. Sync later compares the layer and listener
// copies with the owner to notice changes.
ColliderRecord& PhysicsWorld::Impl::Allocate(Collider& collider) {
    const PoolHandle handle = records.Add();
    ColliderRecord& record = *records.Find(handle);
    record.collider = &collider;
    // Serials only grow, which gives queries a stable order and trigger pairs a stable identity.
    record.serial = nextSerial++;
    record.handle = handle;
    record.layer = collider.GetSceneObject().Layer();
    record.trigger = collider.IsTrigger();
    record.heard = collider.GetSceneObject().HasTriggerListener();
    record.controller = dynamic_cast<CharacterController*>(&collider) != nullptr;
    return record;
}

// Leaves the world first, because removing the record destroys the object Bullet points to. The
// reference is dead once this returns.
void PhysicsWorld::Impl::Release(ColliderRecord& record) {
    RemoveFromWorld(record);
    records.Remove(record.handle);
}

// Null means the body has no carrier at present, and callers then fall back to the values in the
// component. The second test guards against a handle whose record now carries another body or
// none.
btRigidBody* PhysicsWorld::Impl::RigidBodyOf(const Rigidbody& body) const {
    const ColliderRecord* record = Find(body.handle_);
    return record && record->body == &body ? record->RigidBody() : nullptr;
}

// Makes the shape anew with the object's world scale baked in. The old shape is freed at once, so
// the record must be out of the world beforehand and the caller must give the new shape to the
// Bullet object. A missing or empty mesh leaves the shape null.
void PhysicsWorld::Impl::BuildShape(ColliderRecord& record) {
    const ColliderShape& shape = record.collider->Shape();
    const Transform& transform = record.Owner().GetTransform();
    const glm::vec3 scale = glm::abs(transform.LossyScale());
    record.scale = scale;
    record.shape.reset();
    record.offset = btTransform(btQuaternion::getIdentity(), ToBullet(shape.center * scale));

    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            // Size is the full extent and Bullet wants half: a size of (2, 4, 2) at scale 0.5
            // gives half extents of (0.5, 1, 0.5).
            record.shape = MakeBox(glm::abs(shape.size) * scale * 0.5f);
            break;
        case ColliderShape::Kind::Sphere:
            // A sphere cannot be stretched, so the largest scale wins: radius 0.5 at scale (1, 3,
            // 2) becomes 1.5.
            record.shape = std::make_unique<btSphereShape>(std::abs(shape.radius) *
                                                           glm::max(scale.x, glm::max(scale.y, scale.z)));
            break;
        case ColliderShape::Kind::Capsule: {
            const int axis = std::clamp(shape.direction, 0, 2);
            // The two axes across the capsule's length; for axis 1 these are 2 and 0.
            const float radial = glm::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            const float radius = std::abs(shape.radius) * radial;
            // Height includes both round caps, but Bullet takes only the straight part. Height 2
            // with radius 0.5 leaves 1; height 0.8 with the same radius would be negative, so it
            // becomes 0 and the capsule is a sphere.
            const float cylinder = std::max(0.0f, std::abs(shape.height) * scale[axis] - 2.0f * radius);
            if (axis == 0)
                record.shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
            if (axis == 1)
                record.shape = std::make_unique<btCapsuleShape>(radius, cylinder);
            if (axis == 2)
                record.shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
            break;
        }
        case ColliderShape::Kind::Mesh: {
            const Mesh* mesh = shape.mesh.get();
            // Remembered even for an empty mesh, so Sync notices when the mesh is filled later.
            record.meshVersion = mesh ? mesh->Version() : 0;
            record.meshArrays.reset();
            if (!mesh || mesh->TriangleCount() == 0)
                break;
            // Bullet's triangle mesh shape is meant for objects that are not simulated, so a
            // dynamic body gets a hull even when the collider did not ask for one.
            const bool hull = shape.convex || record.dynamic;
            if (hull) {
                auto convexHull = std::make_unique<btConvexHullShape>();
                for (glm::vec3 vertex : mesh->Vertices())
                    convexHull->addPoint(ToBullet(vertex * scale), false);
                // The points were added without updating the bounds; one pass at the end does it
                // for all of them.
                convexHull->recalcLocalAabb();
                convexHull->setMargin(0.0f);
                record.shape = std::move(convexHull);
                break;
            }
            // Bullet reads vertices and indices in place rather than copying them, so the scaled
            // copies live in the record and must stay unchanged as long as the shape does.
            record.meshVertices.clear();
            for (glm::vec3 vertex : mesh->Vertices()) {
                const glm::vec3 scaled = vertex * scale;
                record.meshVertices.insert(record.meshVertices.end(), {scaled.x, scaled.y, scaled.z});
            }
            record.meshIndices.assign(mesh->Triangles().begin(), mesh->Triangles().end());
            record.meshArrays = std::make_unique<btTriangleIndexVertexArray>(
                mesh->TriangleCount(), record.meshIndices.data(), 3 * static_cast<int>(sizeof(int)),
                static_cast<int>(mesh->Vertices().size()), record.meshVertices.data(),
                3 * static_cast<int>(sizeof(btScalar)));
            record.shape = std::make_unique<btBvhTriangleMeshShape>(record.meshArrays.get(), true, true);
            break;
        }
    }
}

// Replaces the record's Bullet object and makes body its carrier; null gives a static collider, or
// a kinematic one for the mover. The old velocity has to be saved before the object is replaced.
// The record ends up in the world again if it has a shape.
void PhysicsWorld::Impl::BuildObject(ColliderRecord& record, Rigidbody* body) {
    RemoveFromWorld(record);
    if (record.body) {
        // The body's motion outlives the collider that carried it.
        btRigidBody* old = record.RigidBody();
        record.body->velocity_ = ToGlm(old->getLinearVelocity());
        record.body->angularVelocity_ = ToGlm(old->getAngularVelocity());
        // Cleared for the case that the body leaves this record; if it stays, the handle is set
        // again below.
        record.body->handle_ = {};
    }
    record.body = body;
    // Must be known before BuildShape, which chooses between hull and triangles by it.
    record.dynamic = body && !body->IsKinematic();
    BuildShape(record);

    if (body) {
        // The mass of 1 is a placeholder until ApplyBodySettings. There is no motion state, so
        // WriteBack reads the body's transform directly.
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, record.shape.get());
        info.m_friction = 0.6f;
        record.object = std::make_unique<btRigidBody>(info);
        body->handle_ = record.handle;
    } else {
        record.object = std::make_unique<btCollisionObject>();
        record.object->setCollisionShape(record.shape.get());
        // The mover is moved by hand but pushes bodies like a kinematic one.
        const int kind =
            record.controller ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        record.object->setCollisionFlags(kind);
        if (record.controller)
            record.object->setActivationState(DISABLE_DEACTIVATION);
    }
    // Bullet keeps this address, so a record must not move in memory while its object exists.
    record.object->setUserPointer(&record);
    // Contacts are still found but push nothing, which is what trigger detection needs.
    if (record.trigger) {
        record.object->setCollisionFlags(record.object->getCollisionFlags() |
                                         btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    if (body) {
        ApplyBodySettings(record);
        btRigidBody* rigid = record.RigidBody();
        rigid->setLinearVelocity(ToBullet(body->velocity_));
        rigid->setAngularVelocity(ToBullet(body->angularVelocity_));
    }
    // Placed before it is added, so the broadphase starts with the right bounds. Teleporting keeps
    // a new kinematic body from gaining a velocity from the origin to its first position.
    PlaceFromTransform(record, true);
    AddToWorld(record);
}

// Copies the component's settings onto the Bullet body; the record must have one. Both kind flags
// are cleared first because the body may have been of either kind before.
void PhysicsWorld::Impl::ApplyBodySettings(ColliderRecord& record) {
    btRigidBody* rigid = record.RigidBody();
    const Rigidbody& body = *record.body;
    int flags = rigid->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (body.IsKinematic()) {
        rigid->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid->setMassProps(0.0f, btVector3(0, 0, 0));
        // A sleeping kinematic body would no longer get a velocity from its movement, so it is
        // kept awake.
        rigid->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rigid->setCollisionFlags(flags);
        // Bullet treats zero mass as immovable, so a dynamic body has at least 0.0001.
        const float mass = std::max(body.Mass(), 1e-4f);
        // Concave shapes cannot supply an inertia. It then stays zero, which Bullet takes as a
        // body that does not turn.
        btVector3 inertia(0, 0, 0);
        if (record.shape && !record.shape->isConcave())
            record.shape->calculateLocalInertia(mass, inertia);
        rigid->setMassProps(mass, inertia);
        // Forced, because the ordinary setter refuses to leave the state that disables sleeping.
        rigid->forceActivationState(ACTIVE_TAG);
        rigid->setDeactivationTime(0.0f);
    }
    rigid->updateInertiaTensor();
    // The flag is needed besides the value: adding a body to the world overwrites its gravity with
    // the world's unless the flag is set.
    if (body.UseGravity()) {
        rigid->setFlags(rigid->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rigid->setGravity(world.getGravity());
    } else {
        rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid->setGravity(btVector3(0, 0, 0));
    }
    // Bullet's damping is the share of velocity lost per second, so a drag of 5 acts like 1.
    rigid->setDamping(std::clamp(body.Drag(), 0.0f, 1.0f), std::clamp(body.AngularDrag(), 0.0f, 1.0f));
    rigid->setAngularFactor(body.FreezeRotation() ? 0.0f : 1.0f);
    // A zero factor stops new spin from contacts but not the spin the body already has.
    if (body.FreezeRotation())
        rigid->setAngularVelocity(btVector3(0, 0, 0));
}

// A record without a shape stays registered but out of the world, until Sync or a rebuild gives it
// one.
void PhysicsWorld::Impl::AddToWorld(ColliderRecord& record) {
    if (record.inWorld || !record.shape || !record.object)
        return;
    // Masking keeps the shift in range, so layer 33 would share the bit of layer 1.
    const int group = static_cast<int>(1u << (record.layer & 31));
    const int mask = static_cast<int>(Layers::CollisionMask(record.layer));
    if (btRigidBody* rigid = record.RigidBody()) {
        world.addRigidBody(rigid, group, mask);
    } else {
        world.addCollisionObject(record.object.get(), group, mask);
    }
    record.inWorld = true;
}

// Removal also drops the collider's broadphase pairs and their contacts. Calling it twice is
// harmless thanks to inWorld.
void PhysicsWorld::Impl::RemoveFromWorld(ColliderRecord& record) {
    if (!record.inWorld)
        return;
    if (btRigidBody* rigid = record.RigidBody()) {
        world.removeRigidBody(rigid);
    } else {
        world.removeCollisionObject(record.object.get());
    }
    record.inWorld = false;
}

void PhysicsWorld::Impl::Refilter(ColliderRecord& record) {
    // The broadphase asks the filter only when a pair first appears; re-adding asks again.
    RemoveFromWorld(record);
    AddToWorld(record);
}

// Puts the collider's centre into world space. The offset already contains the scale. An object at
// (10, 0, 0) turned 90 degrees about Y with a scaled centre of (1, 0, 0) puts the Bullet object at
// (10, 0, -1).
btTransform PhysicsWorld::Impl::ObjectTransform(const ColliderRecord& record) const {
    const Transform& transform = record.Owner().GetTransform();
    const glm::quat rotation = transform.Rotation();
    if (record.controller) {
        // The mover's capsule stays upright whatever its object's rotation.
        const glm::vec3 center = transform.Position() + rotation * ToGlm(record.offset.getOrigin());
        return btTransform(btQuaternion::getIdentity(), ToBullet(center));
    }
    return btTransform(ToBullet(rotation), ToBullet(transform.Position())) * record.offset;
}

// Moves the Bullet object to where the scene has it. With teleport set, a kinematic body gets no
// velocity from the jump. A dynamic body is woken, since it may have lost its support.
void PhysicsWorld::Impl::PlaceFromTransform(ColliderRecord& record, bool teleport) {
    const btTransform placement = ObjectTransform(record);
    record.object->setWorldTransform(placement);
    // Marks the collider as moved for the coming step, so its pairs get a fresh narrow phase.
    record.placedStep = dispatcher.step;
    if (btRigidBody* rigid = record.RigidBody()) {
        // Bullet gives a kinematic body the velocity from its last placement to this one, so it pushes
        // what it moves into; only a fresh body starts from where it is.
        if (record.dynamic || teleport)
            rigid->setInterpolationWorldTransform(placement);
        if (record.dynamic)
            rigid->activate(true);
    }
    // The bounds have to be updated here, as updateAabbs passes over everything that is not
    // dynamic.
    if (record.inWorld)
        world.updateSingleAabb(record.object.get());
    record.transformVersion = record.Owner().GetTransform().Version();
}

// Brings scene changes made since the last sync into Bullet. Comparing versions keeps an unchanged
// collider cheap. Edits to a collider's own dimensions do not show up here; they arrive through
// ShapeChanged.
void PhysicsWorld::Impl::Sync(ColliderRecord& record) {
    SceneObject& owner = record.Owner();
    const Transform& transform = owner.GetTransform();
    const bool moved = transform.Version() != record.transformVersion;
    const ColliderShape& shape = record.collider->Shape();
    bool reshape =
        shape.kind == ColliderShape::Kind::Mesh && shape.mesh && shape.mesh->Version() != record.meshVersion;
    if (moved && glm::abs(transform.LossyScale()) != record.scale)
        reshape = true;

    if (reshape) {
        // Taken out before BuildShape frees the shape in use. The settings are applied again
        // afterwards because the inertia depends on the shape.
        RemoveFromWorld(record);
        BuildShape(record);
        record.object->setCollisionShape(record.shape.get());
        if (record.body)
            ApplyBodySettings(record);
        PlaceFromTransform(record, false);
        AddToWorld(record);
    } else if (moved) {
        PlaceFromTransform(record, false);
    }
    if (owner.Layer() != record.layer || owner.HasTriggerListener() != record.heard) {
        record.layer = owner.Layer();
        record.heard = owner.HasTriggerListener();
        Refilter(record);
    }
}

void PhysicsWorld::Impl::SyncAll() {
    records.ForEach([&](PoolHandle, ColliderRecord& record) { Sync(record); });
}

void PhysicsWorld::Impl::WriteBack() {
    records.ForEach([](PoolHandle, ColliderRecord& record) {
        if (!record.dynamic || !record.inWorld)
            return;
        btRigidBody* rigid = record.RigidBody();
        // Sleeping bodies have not moved, so their transforms and versions stay untouched.
        if (!rigid->isActive())
            return;
        // Undoes the collider's offset: a body at (0, 5, 0) with an offset of (0, 1, 0) and no
        // rotation puts the object at (0, 4, 0).
        const btTransform placement = rigid->getWorldTransform() * record.offset.inverse();
        Transform& transform = record.Owner().GetTransform();
        transform.SetPositionAndRotation(ToGlm(placement.getOrigin()), ToGlm(placement.getRotation()));
        // Stored after the write; otherwise the next Sync would take the simulation's own result
        // for a move by the scene and wake the body every step.
        record.transformVersion = transform.Version();
    });
}

// Chooses the collider that carries the body: the first solid one in component order, else the
// first trigger. With a trigger sphere followed by two boxes, the first box is chosen. The mover
// is passed over, and a disabled body has no carrier.
Collider* PhysicsWorld::Impl::Carrier(SceneObject& object, Rigidbody* body) {
    if (!body || !body->IsActiveAndEnabled())
        return nullptr;
    Collider* firstTrigger = nullptr;
    for (const auto& component : object.Components()) {
        auto* collider = dynamic_cast<Collider*>(component.get());
        if (!collider || collider->IsDestroyMarked() || !collider->world_)
            continue;
        if (dynamic_cast<CharacterController*>(collider))
            continue;
        if (!collider->IsTrigger())
            return collider;
        if (!firstTrigger)
            firstTrigger = collider;
    }
    return firstTrigger;
}

// Bullet also keeps points with a small gap between the shapes, so only real penetration counts.
// Without an algorithm the narrow phase has not run for the pair yet.
bool PhysicsWorld::Impl::Touching(btBroadphasePair& pair) {
    if (!pair.m_algorithm)
        return false;
    // Emptied by hand because Bullet appends to the list.
    manifolds.resize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds);
    for (int m = 0; m < manifolds.size(); ++m) {
        const btPersistentManifold& manifold = *manifolds[m];
        for (int c = 0; c < manifold.getNumContacts(); ++c) {
            if (manifold.getContactPoint(c).getDistance() < 0.0f)
                return true;
        }
    }
    return false;
}

// Reports the trigger pairs touching after this step between Begin and Commit; SendTriggerEvents
// then reads the resulting events. Records need no null check, since the pair filter refuses
// proxies without one.
void PhysicsWorld::Impl::CollectTriggerPairs() {
    triggers.Begin();
    btBroadphasePairArray& pairs = world.getPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        btBroadphasePair& pair = pairs[i];
        const ColliderRecord* a = RecordOf(static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject));
        const ColliderRecord* b = RecordOf(static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject));
        if (!(a->trigger || b->trigger) || !Touching(pair))
            continue;
        triggers.Add(a->serial, a->collider, b->serial, b->collider);
    }
    triggers.Commit();
}

void PhysicsWorld::Impl::SendTriggerEvents() {
    // Callbacks may disable colliders, which drops their pairs at once; skip what is gone.
    const auto& events = triggers.Events();
    for (size_t i = 0; i < events.size(); ++i) {
        // Copied, because a callback can change the trigger pairs while this event is still in
        // use.
        const TriggerPairs::Event event = events[i];
        Collider* a = event.a.Get();
        Collider* b = event.b.Get();
        if (!a || !b)
            continue;
        if (event.kind == TriggerPairs::Kind::Exit) {
            if (event.toA)
                SendTrigger(event.kind, *a, *b);
            if (event.toB)
                SendTrigger(event.kind, *b, *a);
            continue;
        }
        // A stay changes nothing of the pair's state; without a listener for it there is nothing to do.
        if (event.kind == TriggerPairs::Kind::Stay && !a->GetSceneObject().HasTriggerStayListener() &&
            !b->GetSceneObject().HasTriggerStayListener())
            continue;
        TriggerPairs::Pair* pair = triggers.Find(event.first, event.second);
        if (!pair)
            continue;
        // Marked before the call, so that if the callback removes a collider, Remove knows this
        // side is owed an exit.
        pair->enteredA = true;
        SendTrigger(event.kind, *a, *b);
        // Looked up again because the callback may have dropped the pair. The second side then
        // hears no enter, and no exit either if it had not entered before.
        pair = triggers.Find(event.first, event.second);
        if (!pair)
            continue;
        pair->enteredB = true;
        SendTrigger(event.kind, *b, *a);
    }
}

// ---- PhysicsWorld -----------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

// Forgets the cached world so Get() cannot return it after its destruction.
PhysicsWorld::~PhysicsWorld() {
    if (cachedWorld == this) {
        cachedWorld = nullptr;
        cachedEngine = nullptr;
    }
    // Colliders that outlive the world (only when it is torn down by hand) just stop taking part.
    impl_->records.ForEach([](PoolHandle, ColliderRecord& record) {
        record.collider->handle_ = {};
        record.collider->world_ = nullptr;
        if (record.body) {
            record.body->handle_ = {};
            record.body->world_ = nullptr;
        }
    });
}

// Returns the current engine's world and adds it as a service on first use. The engine is compared
// too, so switching engines does not return another engine's world.
PhysicsWorld& PhysicsWorld::Get() {
    Engine& engine = Engine::Current();
    if (cachedEngine == &engine && cachedWorld)
        return *cachedWorld;
    PhysicsWorld* world = engine.GetService<PhysicsWorld>();
    if (!world)
        world = &engine.AddService<PhysicsWorld>();
    cachedEngine = &engine;
    cachedWorld = world;
    return *world;
}

void PhysicsWorld::PhysicsStep(float fixedDeltaTime) {
    Impl& impl = *impl_;
    // A changed layer matrix affects pairs that already exist, and those are asked about again
    // only when re-added.
    if (Layers::MatrixVersion() != impl.matrixVersion) {
        impl.matrixVersion = Layers::MatrixVersion();
        impl.records.ForEach([&](PoolHandle, ColliderRecord& record) { impl.Refilter(record); });
    }
    impl.SyncAll();
    // With zero substeps Bullet advances exactly once by the given time, without splitting or
    // interpolating it.
    impl.world.stepSimulation(fixedDeltaTime, 0, fixedDeltaTime);
    // Raised before callbacks run, so whatever they place counts as moved in the next step.
    ++impl.dispatcher.step;
    impl.WriteBack();
    impl.CollectTriggerPairs();

    impl.SendTriggerEvents();
}

glm::vec3 PhysicsWorld::Gravity() const {
    return ToGlm(impl_->world.getGravity());
}

// Bullet passes new world gravity on only to awake bodies, so each body that uses gravity is set
// here and woken; otherwise a resting one would not react.
void PhysicsWorld::SetGravity(glm::vec3 gravity) {
    impl_->world.setGravity(ToBullet(gravity));
    impl_->records.ForEach([&](PoolHandle, ColliderRecord& record) {
        if (!record.body || !record.body->UseGravity())
            return;
        record.RigidBody()->setGravity(ToBullet(gravity));
        record.RigidBody()->activate(true);
    });
}

// Lets queries between two steps see objects where the scene has them now, without simulating or
// sending events.
void PhysicsWorld::SyncTransforms() {
    impl_->SyncAll();
}

int PhysicsWorld::ColliderCount() const {
    return static_cast<int>(impl_->records.Count());
}

// Registers the collider without a body first, then lets BodiesChanged decide who carries it.
// Handle and world must be set before that, because Carrier ignores colliders without a world.
// Adding twice does nothing.
void PhysicsWorld::Add(Collider& collider) {
    if (impl_->Find(collider.handle_))
        return;
    ColliderRecord& record = impl_->Allocate(collider);
    collider.handle_ = record.handle;
    collider.world_ = this;
    impl_->BuildObject(record, nullptr);
    BodiesChanged(collider.GetSceneObject());
}

// Unregisters the collider, passes its body to another collider of the object if one qualifies,
// and finally sends exits for the pairs it was part of. With notify off those exits are dropped.
void PhysicsWorld::Remove(Collider& collider, bool notify) {
    Impl& impl = *impl_;
    ColliderRecord* found = impl.Find(collider.handle_);
    if (!found)
        return;
    ColliderRecord& record = *found;
    std::vector<TriggerPairs::Pair> left;
    impl.triggers.RemoveAll(record.serial, left);
    Rigidbody* carried = record.body;
    if (carried)
        impl.BuildObject(record, nullptr);  // hands the body's motion back to the component
    SceneObject& owner = collider.GetSceneObject();
    // The record is gone after this, so the body and the owner were taken from it beforehand. With
    // world_ cleared, Carrier cannot pick this collider again.
    impl.Release(record);
    collider.handle_ = {};
    collider.world_ = nullptr;
    if (carried)
        BodiesChanged(owner);
    if (!notify)
        return;

    // Sent last, when the bookkeeping is complete and callbacks may change colliders. Only a side
    // that was told of the enter hears the exit.
    for (const TriggerPairs::Pair& pair : left) {
        if (pair.enteredA)
            SendTrigger(TriggerPairs::Kind::Exit, *pair.a, *pair.b);
        if (pair.enteredB)
            SendTrigger(TriggerPairs::Kind::Exit, *pair.b, *pair.a);
    }
}

void PhysicsWorld::ShapeChanged(Collider& collider) {
    ColliderRecord* record = impl_->Find(collider.handle_);
    if (!record)
        return;
    impl_->BuildObject(*record, record->body);
}

// Besides the rebuild, the carrier is chosen again: solid colliders go before triggers, so
// flipping the flag can hand the body to a different collider.
void PhysicsWorld::FilterChanged(Collider& collider) {
    ColliderRecord* record = impl_->Find(collider.handle_);
    if (!record)
        return;
    record->trigger = collider.IsTrigger();
    impl_->BuildObject(*record, record->body);
    BodiesChanged(collider.GetSceneObject());
}

// Matches the colliders of an object with its body after either changed. Only records whose
// assignment differs are rebuilt, so the others keep their contacts. Without an enabled body, none
// carries one.
void PhysicsWorld::BodiesChanged(SceneObject& object) {
    Rigidbody* body = object.GetComponent<Rigidbody>();
    Collider* carrier = Impl::Carrier(object, body);
    for (const auto& component : object.Components()) {
        auto* collider = dynamic_cast<Collider*>(component.get());
        ColliderRecord* record = collider ? impl_->Find(collider->handle_) : nullptr;
        if (!record)
            continue;
        Rigidbody* wanted = collider == carrier ? body : nullptr;
        if (record->body != wanted)
            impl_->BuildObject(*record, wanted);
    }
}

void PhysicsWorld::BodySettingsChanged(Rigidbody& body) {
    ColliderRecord* record = impl_->Find(body.handle_);
    if (!record || record->body != &body)
        return;
    // Kinematic and dynamic bodies sit in different lists of the Bullet world: re-add.
    impl_->BuildObject(*record, &body);
}

// A minimum of 1 above a maximum of -1 marks empty bounds, for a collider that is unregistered or
// has no shape.
void PhysicsWorld::GetBounds(const Collider& collider, glm::vec3& min, glm::vec3& max) const {
    min = glm::vec3(1.0f);
    max = glm::vec3(-1.0f);
    const ColliderRecord* record = impl_->Find(collider.handle_);
    if (!record || !record->shape)
        return;
    btVector3 low, high;
    record->shape->getAabb(record->object->getWorldTransform(), low, high);
    min = ToGlm(low);
    max = ToGlm(high);
}

// ---- Rigid-body state ---------------------------------------------------------------------------

glm::vec3 PhysicsWorld::Velocity(const Rigidbody& body) const {
    const btRigidBody* rigid = impl_->RigidBodyOf(body);
    if (!rigid)
        return body.velocity_;
    // A sleeping body is at rest by definition, whatever residue Bullet kept.
    if (rigid->getActivationState() == ISLAND_SLEEPING)
        return glm::vec3(0.0f);
    return ToGlm(rigid->getLinearVelocity());
}

// Without a carrier the value waits in the component, and BuildObject applies it once a collider
// takes the body. Otherwise the body is woken, as a sleeping one would not move.
void PhysicsWorld::SetVelocity(Rigidbody& body, glm::vec3 velocity) {
    btRigidBody* rigid = impl_->RigidBodyOf(body);
    if (!rigid) {
        body.velocity_ = velocity;
        return;
    }
    rigid->setLinearVelocity(ToBullet(velocity));
    rigid->activate(true);
}

glm::vec3 PhysicsWorld::AngularVelocity(const Rigidbody& body) const {
    const btRigidBody* rigid = impl_->RigidBodyOf(body);
    if (!rigid)
        return body.angularVelocity_;
    if (rigid->getActivationState() == ISLAND_SLEEPING)
        return glm::vec3(0.0f);
    return ToGlm(rigid->getAngularVelocity());
}

void PhysicsWorld::SetAngularVelocity(Rigidbody& body, glm::vec3 velocity) {
    btRigidBody* rigid = impl_->RigidBodyOf(body);
    if (!rigid) {
        body.angularVelocity_ = velocity;
        return;
    }
    // Bullet would still integrate a spin set by hand on a body whose rotation is frozen.
    if (body.FreezeRotation())
        velocity = glm::vec3(0.0f);
    rigid->setAngularVelocity(ToBullet(velocity));
    rigid->activate(true);
}

// Kinematic bodies ignore forces. Impulses and velocity changes still reach the stored velocity of
// a body without a carrier, while the two continuous modes are dropped, as no step would integrate
// them. An impulse of 10 on mass 2 adds 5.
void PhysicsWorld::AddForce(Rigidbody& body, glm::vec3 force, ForceMode mode) {
    if (body.IsKinematic())
        return;
    const float mass = std::max(body.Mass(), 1e-4f);
    btRigidBody* rigid = impl_->RigidBodyOf(body);
    if (!rigid) {
        if (mode == ForceMode::Impulse)
            body.velocity_ += force / mass;
        if (mode == ForceMode::VelocityChange)
            body.velocity_ += force;
        return;
    }
    switch (mode) {
        case ForceMode::Force:
            rigid->applyCentralForce(ToBullet(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides by the mass again, so the acceleration comes out the same for any
            // mass.
            rigid->applyCentralForce(ToBullet(force * mass));
            break;
        case ForceMode::Impulse:
            rigid->applyCentralImpulse(ToBullet(force));
            break;
        case ForceMode::VelocityChange:
            rigid->setLinearVelocity(rigid->getLinearVelocity() + ToBullet(force));
            break;
    }
    rigid->activate(true);
}

// A body without a carrier counts as awake.
bool PhysicsWorld::IsSleeping(const Rigidbody& body) const {
    const btRigidBody* rigid = impl_->RigidBodyOf(body);
    return rigid && rigid->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::WakeUp(Rigidbody& body) {
    if (btRigidBody* rigid = impl_->RigidBodyOf(body))
        rigid->activate(true);
}

}  // namespace platform
