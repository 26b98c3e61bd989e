/*
 * Finds the creatures the player can see and shapes the sight cone to match. A routine started in
 * OnEnable rescans at a fixed delay, fills visibleTargets and hands the matching creatures to
 * CreatureManager; LateUpdate reads that list each frame and picks the look: hidden, faint or
 * hunting. For a cone that is drawn, BuildCone casts a fan of rays, lets FindEdge sharpen the
 * borders of obstacles and rewrites the mesh in place. Start has to make the two meshes before a
 * cone can be drawn, while a scan can run without it.
 */
#include "creatures/FieldOfView.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "creatures/CreatureData.h"
#include "creatures/CreatureManager.h"
#include "creatures/CreatureStateController.h"
#include "foundation/GameManager.h"
#include "foundation/MainOverlay.h"
#include "foundation/Seam.h"
#include "idle/IdleManager.h"
#include "idle/UpgradeController.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/mesh/Mesh.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"

namespace {

// Room for the colliders of a crowded sight; the buffer grows when a scan fills it.
constexpr size_t kInitialOverlapCapacity = 256;

bool IsZero(glm::vec3 v) {
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

}  // namespace

glm::vec3 FieldOfView::DirFromAngle(float angle, bool isAngleGlobal) const {
    if (!isAngleGlobal)
        angle += Yaw();
    const float radians = glm::radians(angle);
    return {std::sin(radians), 0.0f, std::cos(radians)};
}

// Heading about the vertical axis in degrees, 0 along +Z and 90 along +X. The arguments run x then
// z to match DirFromAngle, which turns the answer back into the same flat direction.
float FieldOfView::Yaw() const {
    const glm::vec3 forward = GetTransform().Forward();
    return glm::degrees(std::atan2(forward.x, forward.z));
}

void FieldOfView::Start() {
    viewMesh = std::make_shared<platform::Mesh>(kViewMeshName);
    faintMesh = std::make_shared<platform::Mesh>("Faint View Mesh");
    if (platform::MeshRenderer* renderer = meshFilter.Get())
        renderer->SetMesh(viewMesh);
    if (platform::MeshCollider* collider = meshCollider.Get())
        collider->SetSharedMesh(viewMesh);
    overlapBuffer.resize(kInitialOverlapCapacity);
    if (!animator)
        animator = GetSceneObject().GetComponentInParent<platform::Animator>(true);
    IdleFramework::UpgradeController* hunting = nullptr;
    if (IdleFramework::IdleManager* idle = IdleFramework::IdleManager::Instance())
        idle->TryGetUpgrade(kHuntingUpgradeId, hunting);
    // Stays null when there is no IdleManager; the scan then skips the level check.
    huntingUpgrade = hunting;
}

// The player hides its sight while riding, which stops the scan; it starts again when the sight shows.
void FieldOfView::OnEnable() {
    StartRoutine(FindTargetsWithDelay(delay));
}

// Waits before it scans, so the first list comes one delay after the sight is enabled. The delay
// was copied when the routine started: a new value counts from the next OnEnable.
platform::Routine FieldOfView::FindTargetsWithDelay(float seconds) {
    for (;;) {
        co_await platform::WaitForSeconds(seconds);
        FindVisibleTargets();
    }
}

int FieldOfView::OverlapTargets(glm::vec3 origin) {
    if (overlapBuffer.empty())
        overlapBuffer.resize(kInitialOverlapCapacity);
    // A full buffer may have cut the answer short: grow it and ask again, so no creature in range is
    // missed however many there are. It keeps its size for later scans.
    for (;;) {
        const int capacity = static_cast<int>(overlapBuffer.size());
        // Creatures are found by their capture volumes, which are triggers.
        const int found =
            platform::Physics::OverlapSphereNonAlloc(origin, viewRadius, overlapBuffer.data(), capacity,
                                                     targetLayer, platform::QueryTriggerInteraction::Collide);
        // Equality counts as cut short: 256 hits in 256 slots lead to a second query with 512,
        // while 255 are taken as complete.
        if (found < capacity)
            return found;
        overlapBuffer.resize(overlapBuffer.size() * 2);
    }
}

void FieldOfView::FindVisibleTargets() {
    std::vector<platform::Ref<CreatureStateController>> inRange;
    visibleTargets.clear();
    const platform::Transform& eye = GetTransform();
    const glm::vec3 origin = eye.Position();
    const glm::vec3 forward = eye.Forward();
    const int found = OverlapTargets(origin);
    const IdleFramework::UpgradeController* hunting = huntingUpgrade.Get();
    for (int i = 0; i < found; ++i) {
        platform::SceneObject& target = overlapBuffer[static_cast<size_t>(i)]->GetSceneObject();
        const glm::vec3 offset = target.GetTransform().Position() - origin;
        const float distance = glm::length(offset);
        if (distance < 1e-6f)
            continue;
        const glm::vec3 direction = offset / distance;
        // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN,
        // hence the clamp. The angle is taken in 3D from the forward axis, so the default 90
        // degree cone accepts less than 45 to any side.
        const float angle = glm::degrees(std::acos(glm::clamp(glm::dot(forward, direction), -1.0f, 1.0f)));
        if (!(angle < viewAngle / 2))
            continue;
        // The ray ends at the target, so an obstacle behind the creature does not hide it.
        if (platform::Physics::Raycast(origin, direction, distance, obstacleLayer,
                                       platform::QueryTriggerInteraction::Ignore))
            continue;
        auto* creature = target.GetComponent<CreatureStateController>();
        if (!creature || creature->wasCaptured || creature->isEnclosured || creature->wasPurchased)
            continue;
        const IdleFramework::CreatureData* data = creature->CreatureData();
        if (hunting && data && data->CatchingLevel() > hunting->CurrentLevel())
            continue;
        // A creature with several colliders is listed once.
        bool listed = false;
        for (const auto& seen : inRange)
            listed = listed || seen.Get() == creature;
        if (listed)
            continue;
        visibleTargets.emplace_back(target);
        inRange.emplace_back(creature);
    }
    // Handed over even when empty, so creatures that left the sight drop out of the manager's list
    // as well.
    if (CreatureManager* manager = CreatureManager::Instance())
        manager->inRangeCreatures = std::move(inRange);
}

void FieldOfView::SetHunting(bool hunting) {
    if (platform::Animator* controller = animator.Get())
        controller->SetBool(kHuntingParameter, hunting);
}

// Outdoors with room in the group: there is something to catch out there.
bool FieldOfView::ShowsFaintly() const {
    const GameManager* game = GameManager::Instance();
    if (game && game->isInLab)
        return false;
    const CreatureManager* manager = CreatureManager::Instance();
    return !manager || manager->CanCaptureCreature();
}

// Records the look before asking for the renderer, so CurrentLook answers even when none is set.
// Hidden and hunting both select viewMesh: hidden shows nothing because LateUpdate has emptied
// that mesh by then.
void FieldOfView::ShowLook(Look shown) {
    look = shown;
    platform::MeshRenderer* renderer = meshFilter.Get();
    if (!renderer)
        return;
    const bool faint = shown == Look::Faint;
    renderer->SetMesh(faint ? faintMesh : viewMesh);
    renderer->SetColor(faint ? faintColor : huntingColor);
    // Only a window shows the faint look; nothing else reads it.
    if (faint && faintMesh && !platform::Engine::Current().GetSettings().headless)
        BuildCone(*faintMesh);
}

void FieldOfView::LateUpdate() {
    MainOverlay* hud = Seam<MainOverlay>::Get();
    if (visibleTargets.empty()) {
        if (hud)
            hud->ActivateMaxUI(false);
        if (viewMesh)
            viewMesh->Clear();
        SetHunting(false);
        ShowLook(ShowsFaintly() ? Look::Faint : Look::Hidden);
        return;
    }
    const CreatureManager* manager = CreatureManager::Instance();
    if (manager && !manager->CanCaptureCreature()) {
        if (hud)
            hud->ActivateMaxUI(true);
        // The hunting cone keeps its last shape; a faint one has nothing left to show.
        if (look == Look::Faint)
            ShowLook(Look::Hidden);
        return;
    }
    DrawFieldOfView();
    ShowLook(Look::Hunting);
    if (hud)
        hud->ActivateMaxUI(false);
    SetHunting(true);
}

ViewCastInfo FieldOfView::ViewCast(float globalAngle) const {
    ++rayCount;
    const glm::vec3 direction = DirFromAngle(globalAngle, true);
    const glm::vec3 origin = GetTransform().Position();
    platform::RaycastHit hit;
    // Trigger volumes (pay spots, doors' sensors) are not walls: sight passes through them.
    if (platform::Physics::Raycast(origin, direction, viewRadius, obstacleLayer,
                                   platform::QueryTriggerInteraction::Ignore, hit))
        return {true, hit.point, hit.distance, globalAngle};
    // A miss ends on the circle of viewRadius, which gives the open part of the cone its rounded
    // rim.
    return {false, origin + direction * viewRadius, viewRadius, globalAngle};
}

// Halves the angle between two neighbouring rays that disagree, keeping on the min side each
// middle ray with the same hit flag and nearly the same distance as the first. With rays at 0 and
// 2 degrees, four rounds and a wall ending at 1.3, the middles 1, 1.5, 1.25 and 1.375 leave the
// border between 1.25 and 1.375. A side that no middle ray joined keeps the zero point, which
// BuildCone leaves out.
EdgeInfo FieldOfView::FindEdge(const ViewCastInfo& minViewCast, const ViewCastInfo& maxViewCast) const {
    float minAngle = minViewCast.angle;
    float maxAngle = maxViewCast.angle;
    glm::vec3 pointA(0.0f);
    glm::vec3 pointB(0.0f);
    for (int i = 0; i < edgeResolveIterations; ++i) {
        const float angle = (minAngle + maxAngle) / 2;
        const ViewCastInfo cast = ViewCast(angle);
        const bool dstExceeded = std::abs(minViewCast.dst - cast.dst) > edgeDstThreshold;
        if (cast.hit == minViewCast.hit && !dstExceeded) {
            minAngle = angle;
            pointA = cast.point;
        } else {
            maxAngle = angle;
            pointB = cast.point;
        }
    }
    return {pointA, pointB};
}

void FieldOfView::DrawFieldOfView() {
    if (viewMesh)
        BuildCone(*viewMesh);
}

void FieldOfView::BuildCone(platform::Mesh& mesh) {
    rayCount = 0;
    // At least one step, so a cone authored with too low a resolution still draws.
    const int stepCount = std::max(1, static_cast<int>(std::lround(viewAngle * meshResolution)));
    // With the defaults, 90 degrees at 0.5 steps per degree make 45 steps of 2 degrees, and so 46
    // rays, as the loop includes both rims.
    const float stepAngle = viewAngle / static_cast<float>(stepCount);
    const float yaw = Yaw();
    viewPoints.clear();
    std::optional<ViewCastInfo> previous;
    for (int i = 0; i <= stepCount; ++i) {
        const float angle = yaw - viewAngle / 2 + stepAngle * static_cast<float>(i);
        const ViewCastInfo cast = ViewCast(angle);
        if (previous) {
            const bool edgeDstExceeded = std::abs(previous->dst - cast.dst) > edgeDstThreshold;
            // Two misses have the same distance and need no edge; two hits need one when they lie
            // at clearly different depths.
            if (previous->hit != cast.hit || (previous->hit && cast.hit && edgeDstExceeded)) {
                const EdgeInfo edge = FindEdge(*previous, cast);
                if (!IsZero(edge.pointA))
                    viewPoints.push_back(edge.pointA);
                if (!IsZero(edge.pointB))
                    viewPoints.push_back(edge.pointB);
            }
        }
        viewPoints.push_back(cast.point);
        previous = cast;
    }

    const platform::Transform& eye = GetTransform();
    // Vertex 0 stays at the local origin, the tip of the cone, and the points follow from index 1.
    // The 46 points of a default cone give 47 vertices and 45 triangles, (0, 1, 2), (0, 2, 3) and
    // so on; edge points add more.
    std::vector<glm::vec3> vertices(viewPoints.size() + 1, glm::vec3(0.0f));
    for (size_t k = 0; k < viewPoints.size(); ++k)
        vertices[k + 1] = eye.InverseTransformPoint(viewPoints[k]);
    std::vector<uint32_t> triangles;
    triangles.reserve(viewPoints.size() * 3);
    for (uint32_t k = 0; k + 1 < viewPoints.size(); ++k)
        triangles.insert(triangles.end(), {0u, k + 1, k + 2});
    mesh.Clear();
    mesh.SetVertices(std::move(vertices));
    mesh.SetTriangles(std::move(triangles));
    mesh.RecalculateNormals();
}
