#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace platform {

// A triangle mesh built at run time (the sight cone, generated ground pieces). Renderers and mesh
// colliders share it; every edit bumps Version() so they rebuild only what changed.
class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    const std::vector<glm::vec3>& Vertices() const { return vertices_; }
    // Three indices into Vertices() per triangle, counter-clockwise seen from the front.
    const std::vector<uint32_t>& Triangles() const { return triangles_; }
    const std::vector<glm::vec3>& Normals() const { return normals_; }
    int TriangleCount() const { return static_cast<int>(triangles_.size() / 3); }

    void Clear();
    void SetVertices(std::vector<glm::vec3> vertices);
    // Indices past the vertex list, or a count that is not a multiple of three, are dropped with
    // the triangle they belong to, so a half-built mesh never reaches a collider.
    void SetTriangles(std::vector<uint32_t> triangles);
    // Smooth vertex normals: the area-weighted average of the faces around each vertex.
    void RecalculateNormals();

    uint64_t Version() const { return version_; }

private:
    std::string name_;
    std::vector<glm::vec3> vertices_;
    std::vector<uint32_t> triangles_;
    std::vector<glm::vec3> normals_;
    uint64_t version_ = 0;
};

}  // namespace platform
