/*
 * Gives static access to the physics world that PhysicsWorld::Get returns, holding no state of its
 * own. Settings and single queries are passed straight through, with the world looked up anew on
 * each call. The vector-returning overlap queries are built on the NonAlloc ones: CollectAll
 * repeats the query with a growing buffer until the result fits.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"

namespace platform {

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers, RaycastHit& out) {
    return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, triggers, out);
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    // The world's query wants a place for the hit, so the yes-or-no form hands it a throwaway one.
    RaycastHit ignored;
    return Raycast(origin, direction, maxDistance, layerMask, triggers, ignored);
}

int Physics::OverlapSphereNonAlloc(glm::vec3 center, float radius, Collider** buffer, int capacity,
                                   int layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().OverlapSphereNonAlloc(center, radius, buffer, capacity, layerMask, triggers);
}

int Physics::OverlapBoxNonAlloc(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation,
                                Collider** buffer, int capacity, int layerMask,
                                QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().OverlapBoxNonAlloc(center, halfExtents, rotation, buffer, capacity, layerMask,
                                                  triggers);
}

namespace {

// Grows the buffer until a query leaves room to spare, so no overlap is cut off.
template <typename Query>
std::vector<Collider*> CollectAll(Query query) {
    std::vector<Collider*> found(16);
    for (;;) {
        // The query must return how many entries it wrote, at most the capacity it was given. Each
        // try starts again from the first slot, so nothing is collected twice.
        const int count = query(found.data(), static_cast<int>(found.size()));
        // A full buffer may mean a cut-off result, so even an exact fit is asked again: 16
        // overlaps fill the first buffer, the second try has room for 32 and returns 16, and the
        // list is trimmed to that.
        if (count < static_cast<int>(found.size())) {
            found.resize(static_cast<size_t>(count));
            return found;
        }
        found.resize(found.size() * 2);
    }
}

}  // namespace

std::vector<Collider*> Physics::OverlapSphere(glm::vec3 center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    // Capturing by reference is enough, because CollectAll is done with the lambda before this
    // method returns.
    return CollectAll([&](Collider** buffer, int capacity) {
        return OverlapSphereNonAlloc(center, radius, buffer, capacity, layerMask, triggers);
    });
}

std::vector<Collider*> Physics::OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation,
                                           int layerMask, QueryTriggerInteraction triggers) {
    return CollectAll([&](Collider** buffer, int capacity) {
        return OverlapBoxNonAlloc(center, halfExtents, rotation, buffer, capacity, layerMask, triggers);
    });
}

void Physics::SyncTransforms() {
    PhysicsWorld::Get().SyncTransforms();
}

glm::vec3 Physics::Gravity() {
    return PhysicsWorld::Get().Gravity();
}

void Physics::SetGravity(glm::vec3 gravity) {
    PhysicsWorld::Get().SetGravity(gravity);
}

bool Physics::QueriesHitTriggers() {
    return PhysicsWorld::Get().QueriesHitTriggers();
}

void Physics::SetQueriesHitTriggers(bool hit) {
    PhysicsWorld::Get().SetQueriesHitTriggers(hit);
}

}  // namespace platform
