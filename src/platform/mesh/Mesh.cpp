#include "platform/mesh/Mesh.h"

namespace platform {

void Mesh::Clear() {
    vertices_.clear();
    triangles_.clear();
    normals_.clear();
    ++version_;
}

void Mesh::SetVertices(std::vector<glm::vec3> vertices) {
    vertices_ = std::move(vertices);
    normals_.clear();
    ++version_;
}

void Mesh::SetTriangles(std::vector<uint32_t> triangles) {
    triangles.resize(triangles.size() / 3 * 3);
    const auto vertexCount = static_cast<uint32_t>(vertices_.size());
    size_t kept = 0;
    for (size_t i = 0; i < triangles.size(); i += 3) {
        if (triangles[i] >= vertexCount || triangles[i + 1] >= vertexCount ||
            triangles[i + 2] >= vertexCount) {
            continue;
        }
        for (size_t k = 0; k < 3; ++k)
            triangles[kept++] = triangles[i + k];
    }
    triangles.resize(kept);
    triangles_ = std::move(triangles);
    ++version_;
}

void Mesh::RecalculateNormals() {
    normals_.assign(vertices_.size(), glm::vec3(0.0f));
    for (size_t i = 0; i < triangles_.size(); i += 3) {
        const uint32_t a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        // The cross product's length is twice the area, which gives the weighting for free.
        const glm::vec3 face = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        normals_[a] += face;
        normals_[b] += face;
        normals_[c] += face;
    }
    for (glm::vec3& normal : normals_) {
        const float length = glm::length(normal);
        normal = length > 1e-12f ? normal / length : glm::vec3(0, 1, 0);
    }
    ++version_;
}

}  // namespace platform
