/*
 * Builds the primitive shapes and holds the editing and measuring side of a mesh. Each shape is
 * assembled in a Builder from flat faces, discs or rings turned around Y, then handed over by
 * Finish; Primitive does this on first request and keeps the result. Edits to vertices, normals or
 * triangles raise the mesh's version, which also tells BoundingRadius when its cached value is
 * stale. Winding matters throughout: the cross product of a triangle's first two edges points to
 * its front.
 */
#include "platform/mesh/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace platform {

namespace {

// Collects a shape's arrays while it is put together. Indices returned by Add stay valid because
// vertices are only appended.
struct Builder {
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<uint32_t> triangles;

    uint32_t Add(glm::vec3 position, glm::vec3 normal) {
        vertices.push_back(position);
        // Callers may pass a normal of any length except zero, which cannot be normalised.
        normals.push_back(glm::normalize(normal));
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    // Takes the corners in order around the edge and splits them along the diagonal from a to c,
    // so both triangles face the same way.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        triangles.insert(triangles.end(), {a, b, c, a, c, d});
    }
    std::shared_ptr<Mesh> Finish(std::string name) {
        auto mesh = std::make_shared<Mesh>(std::move(name));
        mesh->SetDoubleSided(false);
        // Vertices go in before triangles, since SetTriangles drops indices that have no vertex
        // yet. The arrays are moved out, so a builder finishes one mesh.
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normals));
        mesh->SetTriangles(std::move(triangles));
        return mesh;
    }
};

// A flat face spanned by two axes; the face normal is their cross product.
void AddFace(Builder& builder, glm::vec3 center, glm::vec3 u, glm::vec3 v) {
    // u and v reach from the centre to the edges, so the face is twice as long as each. Swapping
    // them turns both the normal and the winding: {0, h, 0} × {0, 0, h} points to +X, the other
    // order to -X. Corners are not shared between faces, which keeps the box's edges sharp.
    const glm::vec3 normal = glm::cross(u, v);
    const uint32_t a = builder.Add(center - u - v, normal);
    const uint32_t b = builder.Add(center + u - v, normal);
    const uint32_t c = builder.Add(center + u + v, normal);
    const uint32_t d = builder.Add(center - u + v, normal);
    builder.Quad(a, b, c, d);
}

std::shared_ptr<Mesh> MakeBox() {
    Builder builder;
    const float h = 0.5f;
    AddFace(builder, {h, 0, 0}, {0, h, 0}, {0, 0, h});
    AddFace(builder, {-h, 0, 0}, {0, 0, h}, {0, h, 0});
    AddFace(builder, {0, h, 0}, {0, 0, h}, {h, 0, 0});
    AddFace(builder, {0, -h, 0}, {h, 0, 0}, {0, 0, h});
    AddFace(builder, {0, 0, h}, {h, 0, 0}, {0, h, 0});
    AddFace(builder, {0, 0, -h}, {0, h, 0}, {h, 0, 0});
    return builder.Finish("Box");
}

// Rings of a surface of revolution around Y: each ring has a height, a radius and a normal slope.
struct Ring {
    float y;
    float radius;
    glm::vec2 normal;  // (outward, up) in the meridian plane
};

// Joins neighbouring rings with a band of quads. Rings must run from bottom to top, or the bands
// face inwards.
void AddRevolution(Builder& builder, const std::vector<Ring>& rings, int segments) {
    const uint32_t first = static_cast<uint32_t>(builder.vertices.size());
    for (const Ring& ring : rings) {
        // One vertex more than there are segments: the last repeats the position of the first, so
        // the band closes without wrapping indices. A full-detail sphere has 13 rings of 21
        // vertices, 273 in all.
        for (int s = 0; s <= segments; ++s) {
            const float angle = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec3 out(std::cos(angle), 0, std::sin(angle));
            builder.Add(out * ring.radius + glm::vec3(0, ring.y, 0),
                        out * ring.normal.x + glm::vec3(0, ring.normal.y, 0));
        }
    }
    const uint32_t stride = static_cast<uint32_t>(segments + 1);
    for (uint32_t r = 0; r + 1 < rings.size(); ++r) {
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            const uint32_t lower = first + r * stride + s;
            const uint32_t upper = lower + stride;
            builder.Quad(lower, upper, upper + 1, lower + 1);
        }
    }
}

// Caps a shape with a fan around a centre vertex. The rim gets vertices of its own because its
// normals point straight up or down, unlike those of the side it meets.
void AddDisc(Builder& builder, float y, float radius, bool facingUp, int segments) {
    const glm::vec3 normal(0, facingUp ? 1.0f : -1.0f, 0);
    const uint32_t center = builder.Add({0, y, 0}, normal);
    for (int s = 0; s <= segments; ++s) {
        const float angle = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
        builder.Add({std::cos(angle) * radius, y, std::sin(angle) * radius}, normal);
    }
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
        const uint32_t a = center + 1 + s;
        if (facingUp) {
            // Angles run from +X towards +Z, so the two rim corners are swapped between the faces
            // to keep each one's front outwards.
            builder.triangles.insert(builder.triangles.end(), {center, a + 1, a});
        } else {
            builder.triangles.insert(builder.triangles.end(), {center, a, a + 1});
        }
    }
}

// A sphere cap sequence: latitude from -90 to 90 degrees, split at the equator by a straight section.
std::vector<Ring> RoundedRings(float radius, float halfStraight, int latitudeSteps) {
    std::vector<Ring> rings;
    for (int i = 0; i <= latitudeSteps; ++i) {
        const float latitude =
            -glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(i) / latitudeSteps;
        // Pushes the lower half down and the upper half up. With radius and halfStraight both 0.5,
        // the capsule's poles land at y = -1 and 1.
        const float offset = latitude < 0 ? -halfStraight : halfStraight;
        const glm::vec2 normal(std::cos(latitude), std::sin(latitude));
        // The equator becomes two rings, one at each end of the straight part. This needs an even
        // number of latitude steps, as all the detail levels have, for a step to fall on the
        // equator. A sphere has no straight part and takes the ordinary path.
        if (i == latitudeSteps / 2 && halfStraight > 0) {
            rings.push_back({-halfStraight, radius, {1, 0}});
            rings.push_back({halfStraight, radius, {1, 0}});
            continue;
        }
        // Exactly zero at the poles, so the triangles there collapse instead of flipping.
        const bool pole = i == 0 || i == latitudeSteps;
        rings.push_back(
            {std::sin(latitude) * radius + offset, pole ? 0.0f : std::cos(latitude) * radius, normal});
    }
    return rings;
}

// Around-the-axis segments and latitude steps of the round primitives, in full and in low detail.
struct Detail {
    int segments;
    int latitudes;
};
constexpr Detail kFullDetail{20, 12};
constexpr Detail kLowDetail{10, 6};
constexpr Detail kLowestDetail{6, 4};

// The full mesh with its two coarser copies chained behind it.
template <typename Make>
std::shared_ptr<Mesh> WithLowDetail(Make make) {
    auto lowest = make(kLowestDetail);
    auto low = make(kLowDetail);
    low->SetLowDetail(std::move(lowest));
    auto full = make(kFullDetail);
    full->SetLowDetail(std::move(low));
    return full;
}

std::shared_ptr<Mesh> MakeSphere(Detail detail) {
    Builder builder;
    AddRevolution(builder, RoundedRings(0.5f, 0.0f, detail.latitudes), detail.segments);
    return builder.Finish("Sphere");
}

std::shared_ptr<Mesh> MakeCapsule(Detail detail) {
    Builder builder;
    AddRevolution(builder, RoundedRings(0.5f, 0.5f, detail.latitudes), detail.segments);
    return builder.Finish("Capsule");
}

std::shared_ptr<Mesh> MakeCylinder(Detail detail) {
    Builder builder;
    AddRevolution(builder, {{-1, 0.5f, {1, 0}}, {1, 0.5f, {1, 0}}}, detail.segments);
    AddDisc(builder, 1, 0.5f, true, detail.segments);
    AddDisc(builder, -1, 0.5f, false, detail.segments);
    return builder.Finish("Cylinder");
}

std::shared_ptr<Mesh> MakeCone(Detail detail) {
    Builder builder;
    // The side runs inwards by 0.5 while rising by 1, and (1, 0.5) is perpendicular to that. The
    // tip is a ring of radius 0 rather than one vertex, so each segment keeps its own normal
    // there.
    const glm::vec2 slope = glm::normalize(glm::vec2(1.0f, 0.5f));
    AddRevolution(builder, {{0, 0.5f, slope}, {1, 0.0f, slope}}, detail.segments);
    AddDisc(builder, 0, 0.5f, false, detail.segments);
    return builder.Finish("Cone");
}

std::shared_ptr<Mesh> MakePlane() {
    Builder builder;
    AddFace(builder, {0, 0, 0}, {0, 0, 5}, {5, 0, 0});
    return builder.Finish("Plane");
}

std::shared_ptr<Mesh> MakeQuad() {
    Builder builder;
    AddFace(builder, {0, 0, 0}, {0, 0.5f, 0}, {0.5f, 0, 0});
    return builder.Finish("Quad");
}

uint64_t nextMeshId = 1;

}  // namespace

Mesh::Mesh(std::string name) : name_(std::move(name)), id_(nextMeshId++) {}

// The meshes live until the program ends, and an edit to a returned mesh shows wherever that
// primitive is used.
std::shared_ptr<Mesh> Mesh::Primitive(PrimitiveType type) {
    // Shared: every renderer of a type draws the same mesh, which lets the renderer batch them.
    static std::array<std::shared_ptr<Mesh>, 7> cache;
    // The enumerator is the index, so a new PrimitiveType needs a larger array as well as a case
    // below.
    auto& slot = cache[static_cast<size_t>(type)];
    if (slot)
        return slot;
    switch (type) {
        case PrimitiveType::Box:
            slot = MakeBox();
            break;
        case PrimitiveType::Sphere:
            slot = WithLowDetail(MakeSphere);
            break;
        case PrimitiveType::Capsule:
            slot = WithLowDetail(MakeCapsule);
            break;
        case PrimitiveType::Cylinder:
            slot = WithLowDetail(MakeCylinder);
            break;
        case PrimitiveType::Cone:
            slot = WithLowDetail(MakeCone);
            break;
        case PrimitiveType::Plane:
            slot = MakePlane();
            break;
        case PrimitiveType::Quad:
            slot = MakeQuad();
            break;
    }
    return slot;
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    triangles_.clear();
    ++version_;
}

// Triangles already stored are not checked again here, so after switching to fewer vertices, set
// the triangles anew.
void Mesh::SetVertices(std::vector<glm::vec3> vertices) {
    vertices_ = std::move(vertices);
    ++version_;
}

void Mesh::SetTriangles(std::vector<uint32_t> triangles) {
    // An index past the vertices would read out of bounds on the GPU; drop such triangles.
    const size_t count = vertices_.size();
    std::vector<uint32_t> valid;
    valid.reserve(triangles.size());
    // One or two indices left over at the end make no triangle and are dropped: 7 indices give at
    // most 2 triangles.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        if (triangles[i] < count && triangles[i + 1] < count && triangles[i + 2] < count) {
            valid.insert(valid.end(), {triangles[i], triangles[i + 1], triangles[i + 2]});
        }
    }
    triangles_ = std::move(valid);
    ++version_;
}

void Mesh::SetNormals(std::vector<glm::vec3> normals) {
    normals_ = std::move(normals);
    ++version_;
}

// Adds each triangle's face normal to its three corners, then normalises the sums. Only vertices
// shared by index are smoothed; separate vertices at the same position keep a hard edge.
void Mesh::RecalculateNormals() {
    std::vector<glm::vec3> normals(vertices_.size(), glm::vec3(0.0f));
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const glm::vec3& a = vertices_[triangles_[i]];
        const glm::vec3& b = vertices_[triangles_[i + 1]];
        const glm::vec3& c = vertices_[triangles_[i + 2]];
        // Front faces wind clockwise as seen from the front, as in left-handed engines.
        const glm::vec3 face = glm::cross(b - a, c - a);
        for (size_t k = 0; k < 3; ++k)
            normals[triangles_[i + k]] += face;
    }
    for (glm::vec3& normal : normals) {
        const float length = glm::length(normal);
        // Vertices used by no triangle, or only by ones without area, have no direction to
        // normalise and get straight up.
        normal = length > 1e-12f ? normal / length : glm::vec3(0, 1, 0);
    }
    SetNormals(std::move(normals));
}

float Mesh::BoundingRadius() const {
    // Versions start at 1 and radiusVersion_ at 0, so the first call always computes. Comparing
    // squared lengths leaves a single square root; a unit box gives √0.75, about 0.866.
    if (radiusVersion_ != version_) {
        float squared = 0;
        for (const glm::vec3& v : vertices_)
            squared = std::max(squared, glm::dot(v, v));
        radius_ = std::sqrt(squared);
        radiusVersion_ = version_;
    }
    return radius_;
}

glm::vec3 Mesh::BoundsMin() const {
    if (vertices_.empty())
        return glm::vec3(0.0f);
    // Starts from a real vertex, not zero, which would wrongly stretch the bounds of a mesh lying
    // away from the origin. Nothing is cached, so each call walks all vertices.
    glm::vec3 low = vertices_.front();
    for (const glm::vec3& v : vertices_)
        low = glm::min(low, v);
    return low;
}

glm::vec3 Mesh::BoundsMax() const {
    if (vertices_.empty())
        return glm::vec3(0.0f);
    glm::vec3 high = vertices_.front();
    for (const glm::vec3& v : vertices_)
        high = glm::max(high, v);
    return high;
}

}  // namespace platform
