#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace platform {

class Mesh;

// Small meshes merged on the CPU into shared GL buffers, one for one-sided meshes (back faces culled) and one
// for double-sided ones, so many small primitives cost two draws. What is appended is uploaded once and may
// be drawn several times (the shadow pass and the frame). Needs a current GL context for its whole life.
class MergedMeshes {
public:
    MergedMeshes();
    ~MergedMeshes();
    MergedMeshes(const MergedMeshes&) = delete;
    MergedMeshes& operator=(const MergedMeshes&) = delete;

    // The mesh placed by model in world space, with its colour, the shaders' flags and ripple per vertex.
    void Append(const Mesh& mesh, const glm::mat4& model, glm::vec4 color, float flags, float ripple);
    // Copies what was appended to the GPU; returns the vertices copied.
    int Upload();
    // Draws what was uploaded with the current program, the one-sided meshes culled when cullBackFaces is
    // set; returns the draw calls made.
    int Draw(bool cullBackFaces) const;
    // Forgets what was appended; the GPU buffers keep their size.
    void Clear();

private:
    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;
        glm::vec4 color;
        float flags;
        float ripple;
    };
    struct Batch {
        std::vector<Vertex> vertices;
        std::vector<uint32_t> indices;
        unsigned vao = 0;
        unsigned vertexBuffer = 0;
        unsigned indexBuffer = 0;
        long vertexCapacity = 0;  // bytes
        long indexCapacity = 0;
    };
    Batch batches_[2];  // one-sided, double-sided
};

}  // namespace platform
