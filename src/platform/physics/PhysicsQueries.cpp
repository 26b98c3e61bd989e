/*
 * Answers ray and overlap queries against the Bullet world. A ray goes through Bullet's own ray
 * test with a callback that filters colliders, while an overlap gathers broadphase candidates by
 * bounding box, orders them and confirms each with an exact shape test. Both paths share one
 * acceptance rule for layers and triggers. Nothing here syncs scene transforms first, so colliders
 * are tested where they were last placed. Overlaps reuse scratch lists held by the world, so two
 * must not run at once.
 */
#include <algorithm>
#include <cmath>

#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace platform {

namespace {

// Bullet cannot cast an infinite ray; this is far beyond any island.
constexpr float kMaxRayLength = 1e5f;

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, const PhysicsWorld::Impl& world, int mask,
                bool triggers)
        : ClosestRayResultCallback(from, to), impl(world), layerMask(mask), hitTriggers(triggers) {}

    // Replaces Bullet's group and mask comparison. It runs before the exact ray test, so a
    // rejected collider cannot hide an accepted one behind it.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return impl.Accepts(*RecordOf(static_cast<btCollisionObject*>(proxy->m_clientObject)), layerMask,
                            hitTriggers);
    }

    const PhysicsWorld::Impl& impl;
    int layerMask;
    bool hitTriggers;
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Bullet's distance is negative for penetration and zero for bare contact; a positive gap
        // does not count as overlap.
        if (point.getDistance() <= 0.0f)
            overlapping = true;
        return 0;
    }
    bool overlapping = false;
};

struct LeafCollector : btDbvt::ICollide {
    explicit LeafCollector(std::vector<ColliderRecord*>& found) : out(found) {}
    void Process(const btDbvtNode* leaf) override {
        const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
        out.push_back(RecordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)));
    }
    std::vector<ColliderRecord*>& out;
};

bool HitTriggers(const PhysicsWorld& world, QueryTriggerInteraction triggers) {
    return triggers == QueryTriggerInteraction::UseGlobal ? world.QueriesHitTriggers()
                                                          : triggers == QueryTriggerInteraction::Collide;
}

}  // namespace

// The range check comes first because shifting by a negative amount or by 32 and more is
// undefined. Layer 3 with mask 8 passes, as 8 >> 3 leaves bit 1; mask -1 has the bits of all 32
// layers. The layer is read from the object itself, not from the copy in the record.
bool PhysicsWorld::Impl::Accepts(const ColliderRecord& record, int layerMask, bool hitTriggers) const {
    const int layer = record.Owner().Layer();
    if (layer < 0 || layer >= 32 || ((static_cast<uint32_t>(layerMask) >> layer) & 1u) == 0)
        return false;
    return hitTriggers || !record.trigger;
}

int PhysicsWorld::Impl::Overlap(btCollisionObject& query, Collider** buffer, int capacity, int layerMask,
                                bool hitTriggers) {
    if (!buffer || capacity <= 0)
        return 0;
    btVector3 low, high;
    query.getCollisionShape()->getAabb(query.getWorldTransform(), low, high);
    const btDbvtVolume volume = btDbvtVolume::FromMM(low, high);
    candidates.clear();
    LeafCollector collector(candidates);
    // The broadphase keeps moving and resting proxies in two separate trees, so both must be
    // searched.
    for (btDbvt& tree : broadphase.m_sets)
        tree.collideTVNoStackAlloc(tree.m_root, volume, nodeStack, collector);
    // Registration order, so the same scene gives the same answer whatever the tree's shape.
    std::sort(candidates.begin(), candidates.end(),
              [](const ColliderRecord* a, const ColliderRecord* b) { return a->serial < b->serial; });

    int count = 0;
    for (ColliderRecord* record : candidates) {
        if (!Accepts(*record, layerMask, hitTriggers))
            continue;
        // A fresh result for each candidate, since the flag is only ever switched on.
        OverlapCallback result;
        world.contactPairTest(&query, record->object.get(), result);
        if (!result.overlapping)
            continue;
        buffer[count++] = record->collider;
        // A full buffer ends the search, so the earliest registered win: with overlapping serials
        // 9, 4 and 7 and room for two, 4 and 7 are returned.
        if (count == capacity)
            break;
    }
    return count;
}

bool PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers, RaycastHit& out) {
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    if (!(length > 1e-12f) || !(maxDistance > 0.0f))
        return false;
    const glm::vec3 unit = direction / length;
    const float reach = std::min(maxDistance, kMaxRayLength);
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + unit * reach);
    RayCallback callback(from, to, *impl_, layerMask, HitTriggers(*this, triggers));
    impl_->world.rayTest(from, to, callback);
    if (!callback.hasHit())
        return false;
    out.point = ToGlm(callback.m_hitPointWorld);
    out.normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
    // The fraction runs from 0 to 1 along the clipped ray: a hit at 0.25 with a reach of 20 is 5
    // units away.
    out.distance = callback.m_closestHitFraction * reach;
    out.collider = RecordOf(callback.m_collisionObject)->collider;
    return true;
}

int PhysicsWorld::OverlapSphereNonAlloc(glm::vec3 center, float radius, Collider** buffer, int capacity,
                                        int layerMask, QueryTriggerInteraction triggers) {
    btSphereShape sphere(std::max(radius, 0.0f));
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
    return impl_->Overlap(query, buffer, capacity, layerMask, HitTriggers(*this, triggers));
}

int PhysicsWorld::OverlapBoxNonAlloc(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation,
                                     Collider** buffer, int capacity, int layerMask,
                                     QueryTriggerInteraction triggers) {
    halfExtents = glm::abs(halfExtents);
    btBoxShape box(ToBullet(halfExtents));
    // Half extents of (2, 0.01, 2) get a margin of 0.01; thicker boxes stay at 0.04.
    box.setMargin(std::min(0.04f, std::min({halfExtents.x, halfExtents.y, halfExtents.z})));
    btCollisionObject query;
    query.setCollisionShape(&box);
    query.setWorldTransform(btTransform(ToBullet(glm::normalize(rotation)), ToBullet(center)));
    return impl_->Overlap(query, buffer, capacity, layerMask, HitTriggers(*this, triggers));
}

}  // namespace platform
