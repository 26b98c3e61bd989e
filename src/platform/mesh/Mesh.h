#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace platform {

enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Cone, Plane, Quad };

// Triangles with per-vertex normals, on the CPU, shared by renderers and mesh colliders. Both rebuild
// what they made from a mesh when its version changes, so a run-time mesh (the sight cone) is edited in
// place and seen next frame.
// Primitives are centred on the origin: unit box, sphere of diameter 1, capsule and cylinder of
// height 2 and diameter 1 along Y, cone of height 1 (base at y 0, tip up), plane of 10×10 in XZ facing +Y,
// quad of 1×1 in XY facing -Z (towards a camera that looks along +Z).
class Mesh {
public:
    explicit Mesh(std::string name = "Mesh");

    static std::shared_ptr<Mesh> Primitive(PrimitiveType type);

    const std::string& Name() const { return name_; }
    const std::vector<glm::vec3>& Vertices() const { return vertices_; }
    const std::vector<glm::vec3>& Normals() const { return normals_; }
    // Three indices into Vertices() per triangle.
    const std::vector<uint32_t>& Triangles() const { return triangles_; }
    int TriangleCount() const { return static_cast<int>(triangles_.size() / 3); }

    void Clear();
    void SetVertices(std::vector<glm::vec3> vertices);
    void SetTriangles(std::vector<uint32_t> triangles);
    void SetNormals(std::vector<glm::vec3> normals);
    // Smooth normals from the triangles, for run-time meshes.
    void RecalculateNormals();

    // Changes on every edit; the renderer compares it with what it uploaded.
    uint64_t Version() const { return version_; }
    // A process-wide id the renderer keys its uploads by (addresses get reused).
    uint64_t Id() const { return id_; }
    // Whether the back of each triangle is drawn too. Run-time meshes are, by default, since their winding
    // is up to the code that builds them; the primitives are closed and wound clockwise seen from outside.
    bool DoubleSided() const { return doubleSided_; }
    void SetDoubleSided(bool doubleSided) { doubleSided_ = doubleSided; }

    // A coarser copy the renderer draws when the mesh covers only a few pixels; null when none.
    const std::shared_ptr<Mesh>& LowDetail() const { return lowDetail_; }
    void SetLowDetail(std::shared_ptr<Mesh> mesh) { lowDetail_ = std::move(mesh); }
    // Radius of the bounding sphere around the origin.
    float BoundingRadius() const;
    glm::vec3 BoundsMin() const;
    glm::vec3 BoundsMax() const;

private:
    std::string name_;
    std::vector<glm::vec3> vertices_;
    std::vector<glm::vec3> normals_;
    std::vector<uint32_t> triangles_;
    uint64_t version_ = 1;
    uint64_t id_;
    std::shared_ptr<Mesh> lowDetail_;
    bool doubleSided_ = true;
    mutable float radius_ = -1;  // cached; reset on edit
    mutable uint64_t radiusVersion_ = 0;
};

}  // namespace platform
