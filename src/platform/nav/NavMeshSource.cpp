/*
 * Holds one piece of navigation geometry, a box or a triangle mesh, and tells the NavigationWorld
 * when it changes. While enabled the source is registered with the world, and a change through the
 * setters marks the mesh dirty; while disabled it only stores the values. The world pulls the
 * triangles through AppendWorldTriangles when it rebuilds, so nothing is transformed before then.
 */
#include "platform/nav/NavMeshSource.h"

#include <algorithm>
#include <array>

#include "platform/nav/NavigationWorld.h"
#include "platform/scene/Transform.h"

namespace platform {

namespace {

// Corners of a unit box and its faces, each wound counter-clockwise seen from outside.
constexpr std::array<glm::vec3, 8> kBoxCorners = {{{-0.5f, -0.5f, -0.5f},
                                                   {0.5f, -0.5f, -0.5f},
                                                   {0.5f, -0.5f, 0.5f},
                                                   {-0.5f, -0.5f, 0.5f},
                                                   {-0.5f, 0.5f, -0.5f},
                                                   {0.5f, 0.5f, -0.5f},
                                                   {0.5f, 0.5f, 0.5f},
                                                   {-0.5f, 0.5f, 0.5f}}};
// The winding decides which way a face looks to the slope test of the build: 4, 7, 6 gives a
// normal of +y, so the top counts as ground.
constexpr std::array<int, 36> kBoxTriangles = {
    4, 7, 6, 4, 6, 5,  // top
    0, 1, 2, 0, 2, 3,  // bottom
    0, 4, 5, 0, 5, 1,  // back (-z)
    3, 2, 6, 3, 6, 7,  // front (+z)
    0, 3, 7, 0, 7, 4,  // left (-x)
    1, 5, 6, 1, 6, 2,  // right (+x)
};

}  // namespace

void NavMeshSource::SetRole(Role role) {
    // Setting the same role again must not cost a rebuild.
    if (role_ == role)
        return;
    role_ = role;
    Changed();
}

void NavMeshSource::SetArea(int area) {
    area = std::clamp(area, 0, kNavAreaCount - 1);
    if (area_ == area)
        return;
    area_ = area;
    Changed();
}

bool NavMeshSource::SetAreaByName(std::string_view name) {
    const int area = NavigationWorld::Get().GetAreaFromName(name);
    if (area < 0)
        return false;
    SetArea(area);
    return true;
}

// Marks the mesh dirty even when the box is unchanged, so avoid calling it each frame.
void NavMeshSource::SetBox(glm::vec3 centre, glm::vec3 size) {
    isBox_ = true;
    boxCentre_ = centre;
    boxSize_ = size;
    meshVertices_.clear();
    meshIndices_.clear();
    Changed();
}

void NavMeshSource::SetMesh(std::vector<glm::vec3> vertices, std::vector<int32_t> indices) {
    isBox_ = false;
    meshVertices_ = std::move(vertices);
    meshIndices_ = std::move(indices);
    Changed();
}

// Appends whole triangles only, since the caller derives the triangle count from the corners added
// divided by three.
void NavMeshSource::AppendWorldTriangles(std::vector<glm::vec3>& corners) const {
    const glm::mat4& toWorld = GetTransform().LocalToWorldMatrix();
    if (isBox_) {
        for (int corner : kBoxTriangles) {
            corners.push_back(
                glm::vec3(toWorld * glm::vec4(boxCentre_ + kBoxCorners[corner] * boxSize_, 1.0f)));
        }
        return;
    }
    const auto vertexCount = static_cast<int32_t>(meshVertices_.size());
    // Leftover indices that make no full triangle are ignored: 7 indices give two triangles.
    for (size_t i = 0; i + 2 < meshIndices_.size(); i += 3) {
        const int32_t a = meshIndices_[i], b = meshIndices_[i + 1], c = meshIndices_[i + 2];
        // A bad index drops its triangle rather than reading past the vertices.
        if (std::min({a, b, c}) < 0 || std::max({a, b, c}) >= vertexCount)
            continue;
        for (int32_t index : {a, b, c})
            corners.push_back(glm::vec3(toWorld * glm::vec4(meshVertices_[index], 1.0f)));
    }
}

void NavMeshSource::OnEnable() {
    world_ = &NavigationWorld::Get();
    world_->AddSource(*this);
}

void NavMeshSource::OnDisable() {
    if (world_)
        world_->RemoveSource(*this);
    world_ = nullptr;
}

// Without a world there is nothing to mark; AddSource marks the mesh dirty when the source is
// enabled.
void NavMeshSource::Changed() {
    if (world_)
        world_->MarkDirty();
}

}  // namespace platform
