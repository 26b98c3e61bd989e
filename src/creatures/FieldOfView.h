#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Routine.h"

namespace platform {
template <typename T>
class FieldList;
class Animator;
class Collider;
class Mesh;
class MeshCollider;
class MeshRenderer;
}  // namespace platform
namespace IdleFramework {
class UpgradeController;
}

// One sight ray: whether it hit an obstacle, where it ended, how far it got and its angle.
struct ViewCastInfo {
    ViewCastInfo(bool didHit, glm::vec3 end, float distance, float degrees)
        : hit(didHit), point(end), dst(distance), angle(degrees) {}
    bool hit;
    glm::vec3 point;  // world
    float dst;
    float angle;  // degrees
};

// The two ends of an edge found between two sight rays.
struct EdgeInfo {
    EdgeInfo(glm::vec3 a, glm::vec3 b) : pointA(a), pointB(b) {}
    glm::vec3 pointA;
    glm::vec3 pointB;
};

// The player's sight cone. A timed scan lists the creatures inside the cone, not hidden behind
// obstacles and catchable at the hunting level; while any is listed and the group has room, the
// cone's mesh (also its collider, which starts the capture of what it touches) is rebuilt every frame
// out of rays, so it stops at walls. So that a player sees where to aim before anything is in sight,
// the cone also shows faintly while the player is outdoors with room in the group: a look of its own,
// drawn only where something is drawn, that collides with nothing.
class FieldOfView : public platform::Component {
public:
    enum class Look { Hidden, Faint, Hunting };

    static constexpr const char* kHuntingUpgradeId = "player_hunting_level";
    static constexpr const char* kHuntingParameter = "isHunting";
    static constexpr const char* kViewMeshName = "View Mesh";

    static void Fields(platform::FieldList<FieldOfView>& f);

    platform::Ref<platform::Animator> animator;
    float viewRadius = 5;
    float viewAngle = 90;
    int targetLayer = 0;
    int obstacleLayer = 0;
    std::vector<platform::Ref<platform::SceneObject>> visibleTargets;
    float meshResolution = 0.5f;
    platform::Ref<platform::MeshRenderer> meshFilter;
    platform::Ref<platform::MeshCollider> meshCollider;
    int edgeResolveIterations = 4;
    float edgeDstThreshold = 0.5f;
    std::shared_ptr<platform::Mesh> viewMesh;
    float delay = 0.2f;
    platform::Ref<IdleFramework::UpgradeController> huntingUpgrade;
    glm::vec4 faintColor{1.0f, 1.0f, 0.85f, 0.14f};
    glm::vec4 huntingColor{1.0f, 0.88f, 0.3f, 0.5f};

    float ViewRadius() const { return viewRadius; }
    float ViewAngle() const { return viewAngle; }
    const std::vector<platform::Ref<platform::SceneObject>>& VisibleTargets() const { return visibleTargets; }
    // (sin a, 0, cos a); a local angle is turned by the sight's own yaw first.
    glm::vec3 DirFromAngle(float angle, bool isAngleGlobal) const;

    void FindVisibleTargets();
    void DrawFieldOfView();
    ViewCastInfo ViewCast(float globalAngle) const;
    EdgeInfo FindEdge(const ViewCastInfo& minViewCast, const ViewCastInfo& maxViewCast) const;
    // Rays cast by the last cone drawing, edge refinement included.
    int LastRayCount() const { return rayCount; }
    // How the cone showed this frame (a window draws the faint look; a headless run only decides it).
    Look CurrentLook() const { return look; }

    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    platform::Routine FindTargetsWithDelay(float seconds);
    // Fills overlapBuffer with every collider on targetLayer within viewRadius; answers how many.
    int OverlapTargets(glm::vec3 origin);
    float Yaw() const;
    void SetHunting(bool hunting);
    bool ShowsFaintly() const;
    void ShowLook(Look shown);
    // The rays' fan from the sight object, in its local space, into mesh.
    void BuildCone(platform::Mesh& mesh);

    std::vector<platform::Collider*> overlapBuffer;
    std::vector<glm::vec3> viewPoints;
    mutable int rayCount = 0;
    // The faint look's own mesh, so the collider keeps to the hunting cone.
    std::shared_ptr<platform::Mesh> faintMesh;
    Look look = Look::Hidden;
};
