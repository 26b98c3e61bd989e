/*
 * Sets up the mesh and material, keeping shape_ in step with primitive meshes.
 */
#include "platform/render/MeshRenderer.h"

namespace platform {

MeshRenderer::MeshRenderer(PrimitiveType type, glm::vec4 color)
    : mesh_(Mesh::Primitive(type)), material_{color, true}, shape_(type) {}

// shape_ is not touched here, so Shape() reports the default Box whatever mesh is given.
MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, Material material)
    : mesh_(std::move(mesh)), material_(material) {}

void MeshRenderer::SetShape(PrimitiveType shape) {
    shape_ = shape;
    mesh_ = Mesh::Primitive(shape);
}

}  // namespace platform
