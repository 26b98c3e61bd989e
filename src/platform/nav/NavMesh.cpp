/*
 * Forwards each navigation-mesh query to the NavigationWorld of the current engine, looking it up
 * anew on each call and keeping no state of its own, so the answers, the mesh build on first use
 * and the failure results are those of the world.
 */
#include "platform/nav/NavMesh.h"

#include "platform/nav/NavigationWorld.h"

namespace platform {

bool NavMesh::SamplePosition(glm::vec3 point, float maxDistance, int areaMask, NavMeshHit& hit) {
    return NavigationWorld::Get().SamplePosition(point, maxDistance, areaMask, hit);
}

int NavMesh::GetAreaFromName(std::string_view name) {
    return NavigationWorld::Get().GetAreaFromName(name);
}

bool NavMesh::FindClosestEdge(glm::vec3 point, NavMeshHit& hit, int areaMask) {
    return NavigationWorld::Get().FindClosestEdge(point, hit, areaMask);
}

bool NavMesh::CalculatePath(glm::vec3 start, glm::vec3 end, int areaMask, std::vector<glm::vec3>& corners) {
    return NavigationWorld::Get().CalculatePath(start, end, areaMask, corners);
}

NavMeshTriangulation NavMesh::CalculateTriangulation() {
    return NavigationWorld::Get().CalculateTriangulation();
}

}  // namespace platform
