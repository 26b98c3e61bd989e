/*
 * Checks the geometry that Mesh hands out and the picture that MakeIcon draws. The mesh tests hold
 * three things against each other: vertex positions, per-vertex normals and the winding of each
 * index triple. Front faces wind clockwise seen from outside, which makes the cross product of a
 * triangle's edges point outward, along its normals. Built-in shapes come ready from Primitive,
 * while a mesh made at run time is filled with vertices, then indices, then normals.
 */
#include <gtest/gtest.h>

#include "platform/mesh/Mesh.h"
#include "platform/render/Icon.h"

using namespace platform;

TEST(Mesh, PrimitivesAreClosedShapesWithOutwardNormals) {
    for (PrimitiveType type : {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Capsule,
                               PrimitiveType::Cylinder, PrimitiveType::Cone}) {
        const auto mesh = Mesh::Primitive(type);
        ASSERT_FALSE(mesh->Triangles().empty());
        ASSERT_EQ(mesh->Normals().size(), mesh->Vertices().size());
        // Convex shapes: every normal points away from the centre of the bounds.
        const glm::vec3 center = (mesh->BoundsMin() + mesh->BoundsMax()) * 0.5f;
        for (size_t i = 0; i < mesh->Vertices().size(); ++i) {
            // The small negative limit lets a product that should be zero fall just below it
            // through rounding.
            EXPECT_GE(glm::dot(mesh->Normals()[i], mesh->Vertices()[i] - center), -1e-4f)
                << mesh->Name() << " vertex " << i;
        }
    }
    // These are pointers, so both calls must return the very same mesh and not two equal ones.
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Box), Mesh::Primitive(PrimitiveType::Box));
    EXPECT_NEAR(Mesh::Primitive(PrimitiveType::Capsule)->BoundsMax().y, 1.0f, 1e-4f);
    EXPECT_NEAR(Mesh::Primitive(PrimitiveType::Sphere)->BoundsMax().x, 0.5f, 1e-4f);
}

TEST(Mesh, RunTimeMeshesDropBadIndicesAndGetNormalsFromTheirWinding) {
    Mesh mesh("View Mesh");
    const uint64_t version = mesh.Version();
    // Clockwise seen from above, as front faces wind.
    mesh.SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}});
    // The second triple names vertex 7 of a mesh with three, so that whole triangle has to go and
    // three indices remain.
    mesh.SetTriangles({0, 1, 2, 0, 1, 7});
    mesh.RecalculateNormals();
    EXPECT_EQ(mesh.Triangles().size(), 3u);
    EXPECT_GT(mesh.Version(), version);
    // The edges (0,0,1) and (1,0,0) have the cross product (0,1,0), so each normal must point
    // straight up.
    for (const glm::vec3& normal : mesh.Normals())
        EXPECT_NEAR(normal.y, 1.0f, 1e-5f);
}

TEST(Icon, ShapeIsFilledAroundTheLetterAndClearOutside) {
    const auto icon = MakeIcon(IconShape::Circle, {0.9f, 0.2f, 0.2f, 1}, "A", 64);
    ASSERT_EQ(icon->Width(), 64);
    EXPECT_EQ(icon->PixelRGBA(0, 0) & 0xFF, 0u);   // corner outside the circle
    // The packed pixel holds red in its top byte, then green, blue and alpha in the lowest.
    const uint32_t edge = icon->PixelRGBA(32, 6);  // inside, below the letter
    EXPECT_EQ(edge & 0xFF, 255u);
    EXPECT_GT(edge >> 24, (edge >> 16) & 0xFF);  // red dominates
    int white = 0;
    // The fill's red of 0.9 is about 230, under 0xF0 (240), so pixels of the plain circle are not
    // counted as white.
    for (int x = 16; x < 48; ++x)
        white += icon->PixelRGBA(x, 32) >= 0xF0F0F000u;
    EXPECT_GT(white, 0) << "the letter crosses the middle row";
}

TEST(Mesh, PrimitiveTrianglesWindClockwiseSeenFromOutside) {
    for (PrimitiveType type :
         {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder,
          PrimitiveType::Cone, PrimitiveType::Plane, PrimitiveType::Quad}) {
        // Follows LowDetail from mesh to mesh until it gives null, so the simpler versions are
        // held to the same winding.
        for (auto mesh = Mesh::Primitive(type); mesh; mesh = mesh->LowDetail()) {
            const auto& v = mesh->Vertices();
            const auto& t = mesh->Triangles();
            int wrong = 0;
            for (size_t i = 0; i + 2 < t.size(); i += 3) {
                const glm::vec3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
                if (glm::length(face) < 1e-9f)
                    continue;  // a pole's degenerate triangle
                // The sum is left at its own length because only the sign of the dot product is
                // used.
                const glm::vec3 normal =
                    mesh->Normals()[t[i]] + mesh->Normals()[t[i + 1]] + mesh->Normals()[t[i + 2]];
                wrong += glm::dot(face, normal) < 0;
            }
            EXPECT_EQ(wrong, 0) << mesh->Name() << " with " << v.size() << " vertices";
        }
    }
}
