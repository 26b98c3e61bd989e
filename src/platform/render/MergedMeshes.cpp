/*
 * Gathers meshes into two CPU-side batches, copies them to GL buffers and draws each non-empty
 * batch with one call. A round runs Append for each mesh, Upload once, Draw as often as needed,
 * then Clear. Draw takes its index count from the CPU lists, not from the GPU, so Upload must
 * follow the last Append, and Clear must wait until the last Draw.
 */
#include "platform/render/MergedMeshes.h"

#include "platform/mesh/Mesh.h"
#include "platform/render/Gl.h"
#include "platform/render/GlState.h"

namespace platform {

MergedMeshes::MergedMeshes() {
    // The locations the instanced meshes use for the same values, so the lit shaders share their inputs.
    for (Batch& batch : batches_) {
        glGenVertexArrays(1, &batch.vao);
        glGenBuffers(1, &batch.vertexBuffer);
        glGenBuffers(1, &batch.indexBuffer);
        glBindVertexArray(batch.vao);
        glBindBuffer(GL_ARRAY_BUFFER, batch.vertexBuffer);
        // The vertex array records this binding, so it has to be bound first; Draw then needs only
        // the vertex array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batch.indexBuffer);
        FloatAttribute(0, 3, sizeof(Vertex), offsetof(Vertex, position));
        FloatAttribute(1, 3, sizeof(Vertex), offsetof(Vertex, normal));
        FloatAttribute(6, 4, sizeof(Vertex), offsetof(Vertex, color));
        FloatAttribute(7, 1, sizeof(Vertex), offsetof(Vertex, flags));
        FloatAttribute(8, 1, sizeof(Vertex), offsetof(Vertex, ripple));
        // Unbinding keeps a later index buffer binding elsewhere from changing this vertex array.
        glBindVertexArray(0);
    }
}

MergedMeshes::~MergedMeshes() {
    for (Batch& batch : batches_) {
        glDeleteBuffers(1, &batch.vertexBuffer);
        glDeleteBuffers(1, &batch.indexBuffer);
        glDeleteVertexArrays(1, &batch.vao);
    }
}

void MergedMeshes::Append(const Mesh& mesh, const glm::mat4& model, glm::vec4 color, float flags,
                          float ripple) {
    Batch& batch = batches_[mesh.DoubleSided() ? 1 : 0];
    // Taken before the mesh's vertices go in, since its indices count from its own first vertex.
    // With 24 vertices already in the batch, the mesh's index 2 becomes 26.
    const auto base = static_cast<uint32_t>(batch.vertices.size());
    // The inverse transpose keeps normals perpendicular to the surface under uneven scaling. It
    // also changes their length: a uniform scale of 2 halves them, and they are stored without
    // being normalised.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    const auto& vertices = mesh.Vertices();
    const auto& normals = mesh.Normals();
    for (size_t i = 0; i < vertices.size(); ++i) {
        // A vertex without a normal of its own gets one pointing up in the mesh's space.
        const glm::vec3 normal = i < normals.size() ? normals[i] : glm::vec3(0, 1, 0);
        batch.vertices.push_back(
            {glm::vec3(model * glm::vec4(vertices[i], 1.0f)), normalMatrix * normal, color, flags, ripple});
    }
    for (uint32_t index : mesh.Triangles())
        batch.indices.push_back(base + index);
}

int MergedMeshes::Upload() {
    int copied = 0;
    for (Batch& batch : batches_) {
        if (batch.indices.empty())
            continue;
        glBindVertexArray(batch.vao);
        glBindBuffer(GL_ARRAY_BUFFER, batch.vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batch.indexBuffer);
        // Grow the buffers only when needed; reallocating megabytes every frame costs more than the copy.
        const auto vertexBytes = static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(Vertex));
        const auto indexBytes = static_cast<GLsizeiptr>(batch.indices.size() * sizeof(uint32_t));
        // Doubling leaves room to grow: a first need of 1000 bytes allocates 2000, so 1500 later
        // fits without reallocating. The new storage starts without the old contents, which is
        // fine because the whole batch is written from offset 0 below.
        if (vertexBytes > batch.vertexCapacity) {
            batch.vertexCapacity = vertexBytes * 2;
            glBufferData(GL_ARRAY_BUFFER, batch.vertexCapacity, nullptr, GL_DYNAMIC_DRAW);
        }
        if (indexBytes > batch.indexCapacity) {
            batch.indexCapacity = indexBytes * 2;
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, batch.indexCapacity, nullptr, GL_DYNAMIC_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, vertexBytes, batch.vertices.data());
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, indexBytes, batch.indices.data());
        copied += static_cast<int>(batch.vertices.size());
    }
    glBindVertexArray(0);
    return copied;
}

int MergedMeshes::Draw(bool cullBackFaces) const {
    int drawCalls = 0;
    for (int side = 0; side < 2; ++side) {
        const Batch& batch = batches_[side];
        // The buffers may still hold an earlier round's data, so an empty batch has to be skipped
        // here.
        if (batch.indices.empty())
            continue;
        // Side 1 holds the double-sided meshes, whose back faces must stay visible whatever the
        // caller asks for.
        SetBackFaceCulling(cullBackFaces && side == 0);
        glBindVertexArray(batch.vao);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indices.size()), GL_UNSIGNED_INT, nullptr);
        ++drawCalls;
    }
    glBindVertexArray(0);
    return drawCalls;
}

void MergedMeshes::Clear() {
    for (Batch& batch : batches_) {
        batch.vertices.clear();
        batch.indices.clear();
    }
}

}  // namespace platform
