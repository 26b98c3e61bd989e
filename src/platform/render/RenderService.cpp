#include "platform/render/RenderService.h"

#include <chrono>

#include "platform/engine/Engine.h"
#include "platform/mesh/Mesh.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/render/Gl.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"

namespace platform {

namespace {

constexpr glm::vec4 kNavMeshColor{0.1f, 0.75f, 1.0f, 0.45f};
// Lifted off the ground it was built from, so the overlay does not flicker into it.
constexpr float kNavMeshLift = 0.03f;

}  // namespace

RenderService::RenderService(Scene& scene) : scene_(scene) {}

namespace {
// Render services holding a GL context; asked every frame by many components, so kept as a count.
int servicesWithGraphics = 0;
}  // namespace

RenderService::~RenderService() {
    if (renderer_)
        --servicesWithGraphics;
}

bool RenderService::Drawing() {
    return servicesWithGraphics > 0;
}

void RenderService::AttachGraphics(glm::ivec2 framebufferSize, float pixelDensity) {
    if (!renderer_)
        ++servicesWithGraphics;
    renderer_ = std::make_unique<Renderer>();
    SetFramebufferSize(framebufferSize, pixelDensity);
}

void RenderService::DetachGraphics() {
    if (renderer_)
        --servicesWithGraphics;
    renderer_.reset();
}

void RenderService::SetFramebufferSize(glm::ivec2 size, float pixelDensity) {
    framebufferSize_ = size;
    pixelDensity_ = pixelDensity;
    Screen::Set(size.x, size.y, pixelDensity);
}

void RenderService::Render() {
    if (!renderer_)
        return;
    const auto start = std::chrono::steady_clock::now();
    renderer_->SetOverlay(showNavMesh_ ? CurrentNavMesh() : nullptr, kNavMeshColor);
    if (showNavMesh_)
        CollectGizmos(scene_, gizmos_);
    renderer_->SetGizmos(showNavMesh_ ? &gizmos_ : nullptr);
    renderer_->SetPoses(&poses_);
    renderer_->RenderScene(scene_, framebufferSize_);
    renderer_->RenderOverlay(overlay_, framebufferSize_, pixelDensity_);
    if (finishEachFrame_)
        glFinish();
    lastRenderSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

const Mesh* RenderService::CurrentNavMesh() {
    // Only an engine that navigates has a mesh to show; looking must not create one.
    NavigationWorld* navigation =
        Engine::HasCurrent() ? Engine::Current().GetService<NavigationWorld>() : nullptr;
    if (!navigation)
        return nullptr;
    // The returned pointer stays owned by navMesh_ and is valid until a later call rebuilds the
    // mesh.
    if (navMesh_ && navMeshBuild_ == navigation->BuildCount())
        return navMesh_.get();
    // Builds the mesh if nothing has asked for it yet.
    const NavMeshTriangulation triangulation = navigation->CalculateTriangulation();
    std::vector<glm::vec3> vertices = triangulation.vertices;
    for (glm::vec3& vertex : vertices)
        vertex.y += kNavMeshLift;
    navMesh_ = std::make_unique<Mesh>("NavMesh");
    navMesh_->SetVertices(std::move(vertices));
    navMesh_->SetTriangles({triangulation.indices.begin(), triangulation.indices.end()});
    navMesh_->RecalculateNormals();
    // Read after CalculateTriangulation(), which may itself build and so change the count; an
    // earlier reading could be out of date and force another rebuild next frame.
    navMeshBuild_ = navigation->BuildCount();
    return navMesh_.get();
}

}  // namespace platform
