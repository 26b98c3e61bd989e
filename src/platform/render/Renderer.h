#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/MergedMeshes.h"
#include "platform/render/QuadPainter.h"
#include "platform/render/RenderPrograms.h"
#include "platform/render/ScreenUiPass.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/ShadowPass.h"
#include "platform/render/WorldUiPass.h"

namespace platform {

class Camera;
class Canvas;
class Gizmos;
class MergedMeshRenderer;
class Mesh;
class PoseHistory;
class Scene;

// Draws a scene with OpenGL 3.3 core or OpenGL ES 3.0 (WebGL 2), whichever the context is: small meshes
// merged into shared buffers each frame, scenery merged once and kept (MergedMeshRenderer), large meshes
// instanced by mesh (opaque first, then see-through ones farthest
// first), culled to the view and coarser when tiny, lit by the sun over a sky-and-ground ambient with a
// soft-edged shadow map (blob shadows where the sun casts none), particles, world text and world canvases;
// then the screen canvases. Needs a current GL context for its whole life.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws into the bound framebuffer of this size in pixels.
    void RenderScene(const Scene& scene, glm::ivec2 framebufferSize);
    // A see-through mesh laid over the world after everything else (the navigation mesh's debug view);
    // null for none. The caller keeps it alive while it is set.
    void SetOverlay(const Mesh* mesh, glm::vec4 color);
    // Debug graphics laid over the world with the overlay, unlit; null for none. The caller keeps them
    // alive while they are set.
    void SetGizmos(const Gizmos* gizmos) { gizmos_ = gizmos; }
    // Placements blended between simulation steps, for the meshes and the camera; null draws the live
    // ones. The caller keeps them alive while they are set.
    void SetPoses(const PoseHistory* poses) { poses_ = poses; }
    // Lines of text on a dark panel at the top-right corner (the frame statistics overlay).
    void RenderOverlay(const std::vector<std::string>& lines, glm::ivec2 framebufferSize, float pixelDensity);

    struct Statistics {
        int drawCalls = 0;
        int instances = 0;
        int batchedVertices = 0;
    };
    const Statistics& LastFrame() const { return statistics_; }

private:
    struct GpuMesh;
    struct Instance;
    struct DrawList;
    struct MergedScenery;
    // A lit program with the uniform locations looked up once, at link time.
    struct LitProgram {
        ShaderProgram program;
        int viewProjection = -1, lightDirection = -1, lightColor = -1, sky = -1, ground = -1,
            cameraPosition = -1, fog = -1, fogColor = -1, blob = -1, shadowMatrix = -1, shadow = -1,
            time = -1;
    };
    static LitProgram LinkLitProgram(RenderProgram source);

    // A world frame in three passes: collect what the camera sees into the draw list (culling, level of
    // detail, blob shadows, particles, the small meshes merged), sort it, then submit it to GL.
    void DrawWorld(const Scene& scene, const Camera& camera, glm::vec2 size);
    void CollectWorld(const Scene& scene, const Camera& camera, glm::vec2 size);
    void CollectMesh(const Mesh& mesh, const Instance& instance, bool seeThrough);
    void SortWorld();
    void SubmitWorld(const Scene& scene, const Camera& camera);
    void SetWorldUniforms(const LitProgram& lit);
    void DrawShadowMap();
    void UploadOpaqueInstances();
    void DrawOpaqueInstances();
    void SubmitOverlay();
    void SubmitGizmos();
    // Streams the instances into the shared instance buffer and draws them.
    void DrawInstances(const Mesh& mesh, const std::vector<Instance>& instances);
    // Draws count instances of mesh read from buffer, from instance first on.
    void DrawInstanced(const Mesh& mesh, unsigned buffer, size_t first, size_t count);
    void AppendToBatch(const Mesh& mesh, const Instance& instance);
    void FlushBatches();
    void UploadBatches();
    void DrawBatches(unsigned program, bool cullBackFaces = true);
    // The scenery kept merged, then this frame's merged batches, with the program given.
    void DrawMergedOpaque(unsigned program, bool cullBackFaces);
    void ClearBatches();
    GpuMesh& Upload(const Mesh& mesh);
    // The merged copy of a scenery renderer at this world placement, merged again when either changed.
    const MergedScenery& Merge(const MergedMeshRenderer& scenery, const glm::mat4& world);

    LitProgram meshProgram_;
    LitProgram batchProgram_;
    ShadowPass shadowPass_;
    QuadPainter quadPainter_;
    WorldUiPass worldUi_{quadPainter_};
    ScreenUiPass screenUi_{quadPainter_};
    std::unique_ptr<DrawList> drawList_;  // kept across frames, so its lists keep their capacity
    const Mesh* overlay_ = nullptr;
    glm::vec4 overlayColor_{0.0f};
    const Gizmos* gizmos_ = nullptr;
    const PoseHistory* poses_ = nullptr;
    unsigned instanceBuffer_ = 0;
    unsigned opaqueBuffer_ = 0;  // this frame's opaque instances, read by the shadow pass and the frame
    float time_ = 0.0f;          // seconds, for surfaces that move by themselves (water)
    std::unordered_map<uint64_t, std::unique_ptr<GpuMesh>> meshes_;
    std::unordered_map<uint64_t, std::unique_ptr<MergedScenery>> scenery_;  // by MergedMeshRenderer::Id()
    // This frame's enabled canvases, kept so their capacity carries over.
    std::vector<Canvas*> canvases_;
    MergedMeshes merged_;
    uint64_t frame_ = 0;
    Statistics statistics_;
};

}  // namespace platform
