#include "platform/render/MeshRenderer.h"

namespace platform {

MeshRenderer::MeshRenderer(PrimitiveType type, glm::vec4 color)
    : mesh_(Mesh::Primitive(type)), material_{color, true} {}

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, Material material)
    : mesh_(std::move(mesh)), material_(material) {}

}  // namespace platform
