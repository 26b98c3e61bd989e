#pragma once

#include <memory>

#include "platform/assets/AssetsFwd.h"
#include "platform/mesh/Mesh.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"
#include "platform/scene/LiveComponents.h"

namespace platform {

// Draws a mesh at its object's placement with a colour material. Without a window it keeps its data
// and draws nothing.
class MeshRenderer : public Component, public Listed<MeshRenderer> {
public:
    static void Fields(FieldList<MeshRenderer>& f);

    MeshRenderer() : MeshRenderer(PrimitiveType::Box) {}
    explicit MeshRenderer(PrimitiveType type, glm::vec4 color = glm::vec4(1.0f));
    explicit MeshRenderer(std::shared_ptr<Mesh> mesh, Material material = {});

    // The primitive shape drawn; setting it replaces the mesh with that shape.
    PrimitiveType Shape() const { return shape_; }
    void SetShape(PrimitiveType shape);

    const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
    const Material& GetMaterial() const { return material_; }
    void SetMaterial(const Material& material) { material_ = material; }

    glm::vec4 Color() const { return material_.color; }
    void SetColor(glm::vec4 color) { material_.color = color; }
    float Alpha() const { return material_.color.a; }
    void SetAlpha(float alpha) { material_.color.a = alpha; }

    bool CastsShadows() const { return material_.castsShadows; }
    void SetCastsShadows(bool casts) { material_.castsShadows = casts; }
    float Ripple() const { return material_.ripple; }
    void SetRipple(float ripple) { material_.ripple = glm::clamp(ripple, 0.0f, 1.0f); }

    // A soft dark disc on the ground (y = 0 under the object) of this radius; 0 for none. Drawn only
    // while the scene's light casts no shadow map.
    float BlobShadowRadius() const { return blobShadowRadius_; }
    void SetBlobShadowRadius(float radius) { blobShadowRadius_ = radius; }

private:
    std::shared_ptr<Mesh> mesh_;
    Material material_;
    PrimitiveType shape_ = PrimitiveType::Box;
    float blobShadowRadius_ = 0.0f;
};

}  // namespace platform
