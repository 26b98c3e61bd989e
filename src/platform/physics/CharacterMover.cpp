// The character mover's Move: collide-and-slide on Bullet convex sweeps of the mover's capsule, in
// three passes like the usual capsule controllers: up (step offset and upward motion), sideways
// (sliding along walls, climbing walkable slopes), down (downward motion and a short ground probe).

#include <cmath>
#include <exception>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Layers.h"
#include "platform/scene/SceneObject.h"

namespace platform {

namespace {

// Upper bound on the sweeps of one Slide call; motion still left after the fifth is dropped.
constexpr int kSlideIterations = 5;
constexpr int kRecoverIterations = 4;
constexpr float kMinStep = 1e-5f;

// Sweeps and contact tests of the mover see solid colliders its layer collides with, not itself.
bool Blocks(const ColliderRecord& self, const btBroadphaseProxy* proxy) {
    const ColliderRecord& other = *RecordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (&other == &self || other.trigger || &other.Owner() == &self.Owner())
        return false;
    return Layers::GetCollision(self.Owner().Layer(), other.Owner().Layer());
}

// Keeps the closest hit that opposes the motion. The sweep must have a length above zero, because
// direction is the normalized difference of its end points.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const ColliderRecord& mover, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), self(mover), direction((to - from).normalized()) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return Blocks(self, proxy); }

    // Checks the world-space normal before the base class records anything, so a surface the
    // capsule only grazes cannot hide an obstacle behind it. When moving along +X, a floor normal
    // (0, 1, 0) gives a dot product of 0 and is skipped, while a wall normal (-1, 0, 0) gives -1
    // and counts.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // Surfaces we move along or away from do not stop us.
        if (normal.dot(direction) > -1e-4f)
            return 1.0f;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    const ColliderRecord& self;
    btVector3 direction;
};

// Adds up the push that takes the mover out of its overlaps; touched tells "no overlap" from
// pushes that cancel out.
struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
    explicit PenetrationCallback(const ColliderRecord& mover) : self(mover) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return Blocks(self, proxy); }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const float depth = -point.getDistance();
        if (depth <= 0.0f)
            return 0;
        // The normal points from the second object to the first; push the mover out of the other.
        const btVector3 out = first->getCollisionObject() == self.object.get() ? point.m_normalWorldOnB
                                                                               : -point.m_normalWorldOnB;
        push += out * depth;
        touched = true;
        return 0;
    }

    const ColliderRecord& self;
    btVector3 push{0, 0, 0};
    bool touched = false;
};

enum class Pass { Up, Side, Down };

// One Move in progress.
struct Mover {
    PhysicsWorld::Impl& impl;
    ColliderRecord& self;
    CharacterController& controller;
    const btConvexShape& shape;
    glm::vec3 position;  // capsule centre
    float skin;
    float walkableCos;
    glm::vec3 moveDirection;
    float travelled = 0.0f;
    CollisionFlags flags = CollisionFlags::None;
    bool landedSteep = false;  // the down pass ended on a slope above the limit

    struct Hit {
        bool hit = false;
        float distance = 0.0f;
        glm::vec3 normal{0.0f};
        glm::vec3 point{0.0f};
        Collider* collider = nullptr;
    };

    Hit Sweep(glm::vec3 direction, float length) const {
        const btVector3 from = ToBullet(position);
        const btVector3 to = ToBullet(position + direction * length);
        SweepCallback callback(self, from, to);
        impl.world.convexSweepTest(&shape, btTransform(btQuaternion::getIdentity(), from),
                                   btTransform(btQuaternion::getIdentity(), to), callback, 0.0f);
        Hit hit;
        if (!callback.hasHit())
            return hit;
        hit.hit = true;
        hit.distance = callback.m_closestHitFraction * length;
        hit.normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
        hit.point = ToGlm(callback.m_hitPointWorld);
        hit.collider = RecordOf(callback.m_hitCollisionObject)->collider;
        return hit;
    }

    // The flag is set before the duplicate check, so a collider met in two passes adds both flags
    // but is reported once, with the point and normal of its first contact.
    void Touch(const Hit& hit, Pass pass) {
        flags |= pass == Pass::Up     ? CollisionFlags::Above
                 : pass == Pass::Side ? CollisionFlags::Sides
                                      : CollisionFlags::Below;
        auto& hits = impl.controllerHits;
        for (const ControllerColliderHit& known : hits) {
            if (known.collider == hit.collider)
                return;
        }
        hits.push_back({&controller, hit.collider, hit.point, hit.normal, moveDirection, travelled});
    }

    // Compares cosines, so flatter ground has the larger value. A limit of 45 degrees gives about
    // 0.7071; the small slack admits a slope right at the limit despite rounding.
    bool Walkable(glm::vec3 normal) const { return normal.y >= walkableCos - 1e-4f; }

    // Moves along `move`, sliding off what it hits; the down pass also probes a little further for ground.
    void Slide(glm::vec3 move, Pass pass) {
        const glm::vec3 original = move;
        // Ground up to one skin width beyond the move still counts as a hit, so a mover resting
        // just above the floor keeps reporting Below.
        const float probe = pass == Pass::Down ? skin : 0.0f;
        for (int i = 0; i < kSlideIterations; ++i) {
            const float length = glm::length(move);
            // The first down iteration runs even for a zero move, since it has to look for ground.
            if (length < kMinStep && !(pass == Pass::Down && i == 0))
                break;
            const glm::vec3 direction = length < kMinStep ? glm::vec3(0, -1, 0) : move / length;
            // The sweep reaches past the move by the skin, so the gap to an obstacle can be kept.
            // With length 0.10 and skin 0.08 the side sweep covers 0.18; a hit at 0.12 allows an
            // advance of 0.04 and leaves 0.06 to slide.
            const Hit hit = Sweep(direction, length + skin + probe);
            if (!hit.hit) {
                position += move;
                travelled += length;
                return;
            }
            const float advance = std::clamp(hit.distance - skin, 0.0f, length);
            position += direction * advance;
            travelled += advance;
            Touch(hit, pass);
            if (pass == Pass::Up)
                return;
            glm::vec3 normal = hit.normal;
            if (pass == Pass::Down) {
                // Walkable ground ends the pass, so a standing mover does not creep downhill; on
                // steeper ground the rest of the fall slides along the slope.
                landedSteep = !Walkable(normal);
                if (!landedSteep)
                    return;
            } else if (!Walkable(normal)) {
                // Walls and steep slopes block sideways motion; they are not climbed.
                normal.y = 0.0f;
                const float flat = glm::length(normal);
                // A steep normal with almost no sideways part, such as a ceiling's, gives no
                // direction to slide along and cannot be normalized.
                if (flat < 1e-4f)
                    return;
                normal /= flat;
            }
            glm::vec3 remaining = direction * (length - advance);
            // Removes the part of the motion that runs into the surface. A remaining (1, 0, 0) on
            // a walkable 30-degree slope with normal (-0.5, 0.866, 0) becomes (0.75, 0.433, 0),
            // which climbs; a flattened wall normal keeps sideways motion level.
            remaining -= glm::dot(remaining, normal) * normal;
            if (glm::dot(remaining, original) <= 0.0f)
                return;  // would turn back: stuck in a corner
            move = remaining;
        }
    }

    void RecoverFromPenetration() {
        for (int i = 0; i < kRecoverIterations; ++i) {
            // contactTest takes the pose from the object itself, unlike the sweeps, so each
            // corrected position has to be written to it first.
            self.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(position)));
            PenetrationCallback callback(self);
            impl.world.contactTest(self.object.get(), callback);
            if (!callback.touched)
                return;
            position += ToGlm(callback.push);
        }
    }

    // Up, sideways, down; the down pass takes back what the step lifted.
    void Passes(glm::vec3 horizontal, float vertical, float stepUp) {
        const float startY = position.y;
        const float up = stepUp + std::max(vertical, 0.0f);
        if (up > kMinStep)
            Slide({0.0f, up, 0.0f}, Pass::Up);
        // Only what the step really raised is taken back: a step of 0.3 stopped by a ceiling after
        // 0.1, with a vertical of -0.05, gives a down pass of 0.15.
        const float lifted = std::min(position.y - startY, stepUp);
        Slide(horizontal, Pass::Side);
        // A rising mover gets no down pass, so it is not pulled back to the ground and cannot
        // report Below.
        if (vertical <= 0.0f)
            Slide({0.0f, -(lifted - vertical), 0.0f}, Pass::Down);
    }
};

void SendHit(SceneObject& object, const ControllerColliderHit& hit) {
    // The count is taken up front, so components that a callback adds are not called for this hit.
    const size_t count = object.Components().size();
    for (size_t i = 0; i < count; ++i) {
        Component& component = *object.Components()[i];
        if (component.IsDestroyMarked())
            continue;
        try {
            component.OnControllerColliderHit(hit);
        } catch (const std::exception& error) {
            Log("A mover contact callback of a component on \"" + object.Name() +
                "\" failed: " + error.what());
        }
    }
}

}  // namespace

CollisionFlags PhysicsWorld::Move(CharacterController& controller, glm::vec3 delta) {
    Impl& impl = *impl_;
    ColliderRecord* found = impl.Find(controller.handle_);
    if (!found)
        return CollisionFlags::None;
    ColliderRecord& self = *found;
    impl.Sync(self);  // the object may have been placed by hand since the last step
    if (!self.shape)
        return CollisionFlags::None;

    Transform& transform = controller.GetTransform();
    const glm::vec3 start = transform.Position();
    // The passes work on the capsule centre; this offset turns their result back into an object
    // position.
    const glm::vec3 toCenter = ToGlm(self.object->getWorldTransform().getOrigin()) - start;
    const float length = glm::length(delta);
    const bool wasGrounded = controller.IsGrounded();
    controller.flags_ = CollisionFlags::None;
    if (length < controller.MinMoveDistance()) {
        controller.velocity_ = glm::vec3(0.0f);
        return controller.flags_;
    }

    impl.controllerHits.clear();
    // The skin follows the larger horizontal scale, and its floor of 1e-3 keeps the sweeps longer
    // than zero.
    const float scale = std::max(self.scale.x, self.scale.z);
    Mover mover{impl,
                self,
                controller,
                *static_cast<const btConvexShape*>(self.shape.get()),
                start + toCenter,
                std::max(controller.SkinWidth() * scale, 1e-3f),
                std::cos(glm::radians(controller.SlopeLimit())),
                delta / length};
    mover.RecoverFromPenetration();

    const glm::vec3 horizontal(delta.x, 0.0f, delta.z);
    const bool sideways = glm::dot(horizontal, horizontal) > kMinStep * kMinStep;
    // Stepping needs ground to start from and a sideways move; a jump, with delta.y above zero,
    // goes without it.
    const float stepUp =
        sideways && wasGrounded && delta.y <= 0.0f ? std::max(controller.StepOffset(), 0.0f) : 0.0f;
    const glm::vec3 before = mover.position;
    mover.Passes(horizontal, delta.y, stepUp);
    if (stepUp > 0.0f && mover.landedSteep) {
        // The step only lifted us onto a slope we may not walk: move again without stepping.
        mover.position = before;
        // Travel, flags and hits of the abandoned try must go too, or the callbacks would report
        // contacts that are not on the final path.
        mover.travelled = 0.0f;
        mover.flags = CollisionFlags::None;
        mover.landedSteep = false;
        impl.controllerHits.clear();
        mover.Passes(horizontal, delta.y, 0.0f);
    }

    transform.SetPosition(mover.position - toCenter);
    impl.PlaceFromTransform(self, false);
    controller.flags_ = mover.flags;
    const float deltaTime = Engine::HasCurrent() ? Engine::Current().GetClock().DeltaTime() : 0.0f;
    // Measured from where the object ended up, so a blocked move gives a low velocity and a
    // recovery push counts as well. Without a running engine or a positive time step the velocity
    // is zero.
    controller.velocity_ = deltaTime > 0.0f ? (transform.Position() - start) / deltaTime : glm::vec3(0.0f);

    // Callbacks go out after the move, so they see the mover where it ended up.
    const auto hits = impl.controllerHits;
    for (const ControllerColliderHit& hit : hits)
        SendHit(controller.GetSceneObject(), hit);
    return controller.flags_;
}

}  // namespace platform
