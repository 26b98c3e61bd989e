/*
 * Draws a frame: RenderScene clears the framebuffer, draws the world through the main camera, then
 * the screen UI, and drops GPU copies left unused. The world pass fills a DrawList in
 * CollectWorld, orders it in SortWorld and issues the GL calls in SubmitWorld: opaque things
 * first, also into the shadow map when a light casts, then blended ones, the overlay, gizmos and
 * world UI. Small meshes are copied into merged batches, larger ones are drawn instanced from
 * cached buffers. These steps share the list, the batch and the current GL program and state, so
 * their order matters.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/mesh/Mesh.h"
#include "platform/render/Camera.h"
#include "platform/render/Gizmos.h"
#include "platform/render/Gl.h"
#include "platform/render/GlState.h"
#include "platform/render/Light.h"
#include "platform/render/MergedMeshRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/PoseHistory.h"
#include "platform/render/RenderPrograms.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/UiBatch.h"

namespace platform {

namespace {

// Counted in RenderScene calls, for both the mesh copies and the merged scenery.
constexpr uint64_t kMeshEvictAfterFrames = 300;
constexpr int kShadowTextureUnit = 1;

// The flags of a drawn thing, as the shaders read them.
constexpr float kLit = 1.0f;
// Added to kLit like a bit: 3 means lit and casting, 2 casting only.
constexpr float kCastsShadow = 2.0f;

// A see-through thing never carries the shadow flag, whatever its material says: a lit, casting
// material gives 3 when opaque and 1 when see-through.
float FlagsOf(const Material& material, bool seeThrough) {
    return (material.lit ? kLit : 0.0f) + (material.castsShadows && !seeThrough ? kCastsShadow : 0.0f);
}

}  // namespace

// Copied byte for byte into the instance buffers. DrawInstanced describes this layout to GL field
// by field, so a field added here reaches the shaders only with a matching attribute there.
struct Renderer::Instance {
    glm::mat4 model;
    glm::vec4 color;
    float flags;  // kLit | kCastsShadow
    float ripple;
};

// The GPU copy of one mesh, current while its version equals the mesh's. It owns its GL names, so
// it is held through a pointer and never copied, and destroying it needs the GL context current.
struct Renderer::GpuMesh {
    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    uint64_t version = 0;
    uint64_t lastUsedFrame = 0;

    ~GpuMesh() {
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vertexBuffer);
        glDeleteBuffers(1, &indexBuffer);
    }
};

// One MergedMeshRenderer baked into world space. The version and world matrix it was built from
// serve as its cache key; Merge rebuilds it when either differs.
struct Renderer::MergedScenery {
    MergedMeshes merged;
    uint64_t version = 0;
    // No real placement is all zeros, since its last element is 1, so the first Merge builds
    // whatever the version.
    glm::mat4 world{0.0f};
    uint64_t lastUsedFrame = 0;
};

namespace {

// The six planes of a view volume (inward normals), for culling bounding spheres.
struct Frustum {
    glm::vec4 planes[6];

    explicit Frustum(const glm::mat4& m) {
        // glm stores columns, so after transposing, t[i] is row i of the matrix. A clip-space
        // point is inside when -w <= x <= w, and likewise for y and z; w + x >= 0 is therefore row
        // 3 plus row 0, the left plane.
        const glm::mat4 t = glm::transpose(m);
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
        // With unit normals the plane equation gives a distance in world units, which Outside can
        // compare with a radius.
        for (glm::vec4& plane : planes)
            plane /= glm::length(glm::vec3(plane));
    }
    // True only when the sphere lies wholly behind one plane: at distance -3, a radius of 2 is
    // outside and a radius of 4 is not. A sphere near a corner may be kept though unseen, which
    // costs a draw but loses nothing visible.
    bool Outside(glm::vec3 center, float radius) const {
        for (const glm::vec4& plane : planes) {
            if (glm::dot(glm::vec3(plane), center) + plane.w < -radius)
                return true;
        }
        return false;
    }
};

// The length of the longest axis column, so a bounding radius times this still covers a mesh
// scaled unevenly: scales 1, 3 and 2 give 3. Comparing squared lengths leaves a single square
// root.
float MaxScale(const glm::mat4& model) {
    return std::sqrt(std::max({glm::dot(glm::vec3(model[0]), glm::vec3(model[0])),
                               glm::dot(glm::vec3(model[1]), glm::vec3(model[1])),
                               glm::dot(glm::vec3(model[2]), glm::vec3(model[2]))}));
}

// Meshes up to this size are merged into shared vertex buffers on the CPU; larger ones are instanced.
// Software rasterisers pay per instance, so many small primitives draw far faster merged.
constexpr size_t kBatchVertexLimit = 300;
// Below these projected radii in pixels a mesh's first and second coarser copies are drawn.
constexpr float kLowDetailPixels[] = {20.0f, 7.0f};

}  // namespace

// What one camera sees this frame, in the order it is submitted.
struct Renderer::DrawList {
    // Meshes are held by plain pointer, so they must stay alive until SubmitWorld is done with the
    // list.
    struct Placed {
        const Mesh* mesh;
        Instance instance;
    };
    // The distance runs straight from the camera to the instance's origin and serves only as the
    // sorting key.
    struct Transparent {
        const Mesh* mesh;
        Instance instance;
        float distance;
    };

    // The view the lists were collected for.
    glm::mat4 viewProjection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    glm::vec3 cameraForward{0.0f, 0.0f, 1.0f};
    Frustum frustum{glm::mat4(1.0f)};
    bool perspective = true;
    float pixelsPerUnit = 1.0f;  // at depth 1 (perspective) or anywhere (orthographic)
    glm::vec3 lightDirection{0.3f, -1.0f, 0.4f};
    glm::vec3 lightColor{0.0f};
    RenderSettings settings;
    // The sun's shadow map for this view, when it casts one.
    const Light* shadowCaster = nullptr;
    glm::mat4 lightViewProjection{1.0f};

    // Small opaque meshes go straight into the renderer's merged batches; the rest wait here.
    std::vector<Placed> opaque;  // instanced, grouped by mesh once sorted
    // Points at values owned through pointers in scenery_, so adding more scenery while collecting
    // does not move them, and eviction runs only after the world is drawn.
    std::vector<const MergedScenery*> scenery;
    // The sorted opaque instances side by side with a run per mesh, uploaded once for both the shadow
    // pass and the frame.
    struct Run {
        // A stretch of opaqueInstances, from first for count entries, that share one mesh.
        const Mesh* mesh;
        size_t first;
        size_t count;
    };
    std::vector<Instance> opaqueInstances;
    std::vector<Run> opaqueRuns;
    std::vector<Transparent> transparent;
    // Blob discs, collected only when no light casts a shadow map.
    std::vector<Instance> shadows;
    std::vector<Instance> run;  // scratch of the submit pass: one instanced draw

    // Empties the lists but keeps their capacity for the next frame. The light, settings and
    // caster must be reset because CollectWorld sets them only if it finds an active one;
    // otherwise a light switched off would go on shining. The view's fields are overwritten on
    // every collection.
    void Clear() {
        opaque.clear();
        scenery.clear();
        opaqueInstances.clear();
        opaqueRuns.clear();
        transparent.clear();
        shadows.clear();
        lightDirection = {0.3f, -1.0f, 0.4f};
        lightColor = glm::vec3(0.0f);
        settings = {};
        shadowCaster = nullptr;
    }
};

// Looks up the uniform locations once, so a frame sets them without searching by name. One struct
// suits both lit programs because they are fed the same uniforms.
Renderer::LitProgram Renderer::LinkLitProgram(RenderProgram source) {
    LitProgram lit{LinkProgram(source)};
    const ShaderProgram& program = lit.program;
    lit.viewProjection = program.Uniform("uViewProjection");
    lit.lightDirection = program.Uniform("uLightDirection");
    lit.lightColor = program.Uniform("uLightColor");
    lit.sky = program.Uniform("uSky");
    lit.ground = program.Uniform("uGround");
    lit.cameraPosition = program.Uniform("uCameraPosition");
    lit.fog = program.Uniform("uFog");
    lit.fogColor = program.Uniform("uFogColor");
    lit.blob = program.Uniform("uBlob");
    lit.shadowMatrix = program.Uniform("uShadowMatrix");
    lit.shadow = program.Uniform("uShadow");
    lit.time = program.Uniform("uTime");
    program.Use();
    // The sampler's unit is stored in the program, so this needs doing once, while the program is
    // in use.
    glUniform1i(program.Uniform("uShadowMap"), kShadowTextureUnit);
    glUseProgram(0);
    return lit;
}

Renderer::Renderer()
    : meshProgram_(LinkLitProgram(RenderProgram::LitInstanced)),
      batchProgram_(LinkLitProgram(RenderProgram::LitMerged)),
      drawList_(std::make_unique<DrawList>()) {
    // Two buffers because their contents live for different spans: instanceBuffer_ is refilled for
    // each DrawInstances call, while opaqueBuffer_ is filled once a frame and read by both the
    // shadow pass and the main pass.
    glGenBuffers(1, &instanceBuffer_);
    glGenBuffers(1, &opaqueBuffer_);
}

Renderer::~Renderer() {
    meshes_.clear();
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &opaqueBuffer_);
}

// Finds or creates the mesh's GPU copy, stamps it as used this frame and refills its buffers only
// if the mesh's version has changed.
Renderer::GpuMesh& Renderer::Upload(const Mesh& mesh) {
    auto& slot = meshes_[mesh.Id()];
    if (!slot) {
        slot = std::make_unique<GpuMesh>();
        glGenVertexArrays(1, &slot->vao);
        glGenBuffers(1, &slot->vertexBuffer);
        glGenBuffers(1, &slot->indexBuffer);
    }
    GpuMesh& gpu = *slot;
    gpu.lastUsedFrame = frame_;
    if (gpu.version == mesh.Version())
        return gpu;
    gpu.version = mesh.Version();
    // Interleave position and normal; a mesh without normals faces up.
    std::vector<float> interleaved;
    // Six floats per vertex, position then normal, which is the stride the attribute pointers
    // below rely on.
    interleaved.reserve(mesh.Vertices().size() * 6);
    for (size_t i = 0; i < mesh.Vertices().size(); ++i) {
        const glm::vec3 p = mesh.Vertices()[i];
        const glm::vec3 n = i < mesh.Normals().size() ? mesh.Normals()[i] : glm::vec3(0, 1, 0);
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
    // Locations 0 and 1 advance per vertex and stay recorded in the vertex array; the per-instance
    // ones from 2 up are set by DrawInstanced.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    // The index buffer binding is part of the vertex array's state, so it is made while the array
    // is bound and left in place.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Triangles().size() * sizeof(uint32_t)),
                 mesh.Triangles().data(), GL_STATIC_DRAW);
    gpu.indexCount = static_cast<GLsizei>(mesh.Triangles().size());
    glBindVertexArray(0);
    return gpu;
}

void Renderer::RenderScene(const Scene& scene, glm::ivec2 framebufferSize) {
    // Advanced before anything is drawn, so whatever this frame touches is stamped with the new
    // number.
    ++frame_;
    time_ = Time::unscaledTime();
    statistics_ = {};
    // At least 1 by 1, so a minimised window gives no zero height to divide by.
    const glm::vec2 size(std::max(framebufferSize.x, 1), std::max(framebufferSize.y, 1));
    glViewport(0, 0, framebufferSize.x, framebufferSize.y);
    const Camera* camera = Camera::Main();
    const glm::vec4 background = camera ? camera->BackgroundColor() : glm::vec4(0, 0, 0, 1);
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Once a frame: the world pass draws the world-space canvases, the screen pass the rest.
    CollectCanvases(scene, canvases_);
    if (camera)
        DrawWorld(scene, *camera, size);
    statistics_.drawCalls += screenUi_.Draw(canvases_, size);

    // Forget GPU copies nobody drew for a while (destroyed run-time meshes, old icons).
    std::erase_if(meshes_, [&](const auto& entry) {
        return frame_ - entry.second->lastUsedFrame > kMeshEvictAfterFrames;
    });
    std::erase_if(scenery_, [&](const auto& entry) {
        return frame_ - entry.second->lastUsedFrame > kMeshEvictAfterFrames;
    });
    quadPainter_.EndFrame();
}

void Renderer::AppendToBatch(const Mesh& mesh, const Instance& instance) {
    merged_.Append(mesh, instance.model, instance.color, instance.flags, instance.ripple);
    ++statistics_.instances;
}

// For a batch drawn once, as the see-through runs are. Opaque batches take the three steps
// separately, because one upload serves both the shadow map and the frame.
void Renderer::FlushBatches() {
    UploadBatches();
    DrawBatches(batchProgram_.program.Name());
    ClearBatches();
}

void Renderer::UploadBatches() {
    statistics_.batchedVertices += merged_.Upload();
}

// Draws the uploaded batches with the program given; the shadow pass draws both sides alike.
void Renderer::DrawBatches(unsigned program, bool cullBackFaces) {
    glUseProgram(program);
    statistics_.drawCalls += merged_.Draw(cullBackFaces);
    // Instanced draws do not choose a program themselves; they use the current one. Leaving the
    // mesh program selected lets DrawInstances or a mesh uniform follow directly.
    meshProgram_.program.Use();
}

// Draws the cached scenery and then this frame's batch with the same program. DrawBatches ends by
// selecting the mesh program, so a caller wanting another has to select it afterwards.
void Renderer::DrawMergedOpaque(unsigned program, bool cullBackFaces) {
    glUseProgram(program);
    for (const MergedScenery* scenery : drawList_->scenery)
        statistics_.drawCalls += scenery->merged.Draw(cullBackFaces);
    DrawBatches(program, cullBackFaces);
}

// Returns the scenery's baked copy, rebuilding it if its version or placement changed. Still
// scenery therefore costs no upload, while scenery that moves is baked again in each frame it is
// visible.
const Renderer::MergedScenery& Renderer::Merge(const MergedMeshRenderer& scenery, const glm::mat4& world) {
    auto& slot = scenery_[scenery.Id()];
    if (!slot)
        slot = std::make_unique<MergedScenery>();
    MergedScenery& merged = *slot;
    merged.lastUsedFrame = frame_;
    if (merged.version == scenery.Version() && merged.world == world)
        return merged;
    merged.version = scenery.Version();
    merged.world = world;
    merged.merged.Clear();
    const float flags = kLit + (scenery.CastsShadows() ? kCastsShadow : 0.0f);
    for (const MergedMeshRenderer::Part& part : scenery.Parts()) {
        const float scale = scenery.ScaleOf(part);
        // A part scaled to nothing is left out of the bake rather than added as empty triangles.
        if (!part.mesh || scale <= 0.0f)
            continue;
        // Scales about the pivot, read from right to left: with the pivot at x = 2 and a scale of
        // 0.5, a point at x = 4 goes to 2, then 1, then 3, while the pivot itself stays put.
        const glm::mat4 grown = glm::translate(glm::mat4(1.0f), part.pivot) *
                                glm::scale(glm::mat4(1.0f), glm::vec3(scale)) *
                                glm::translate(glm::mat4(1.0f), -part.pivot);
        merged.merged.Append(*part.mesh, world * grown * part.placement, part.color, flags, 0.0f);
    }
    // Cached scenery adds to this statistic only in the frames that rebuild it.
    statistics_.batchedVertices += merged.merged.Upload();
    return merged;
}

void Renderer::ClearBatches() {
    merged_.Clear();
}

// Keeps only the pointer, so the mesh must live until it has been drawn or replaced; null turns
// the overlay off.
void Renderer::SetOverlay(const Mesh* mesh, glm::vec4 color) {
    overlay_ = mesh;
    overlayColor_ = color;
}

void Renderer::DrawWorld(const Scene& scene, const Camera& camera, glm::vec2 size) {
    CollectWorld(scene, camera, size);
    SortWorld();
    SubmitWorld(scene, camera);
}

void Renderer::CollectWorld(const Scene& scene, const Camera& camera, glm::vec2 size) {
    DrawList& list = *drawList_;
    list.Clear();
    if (poses_) {
        // Scale is no part of a view.
        const glm::mat4 pose = poses_->Blended(camera.GetTransform());
        // Unit-length axes leave only rotation and position, so inverting this gives a view matrix
        // that does not stretch the picture.
        const glm::mat4 placement(glm::vec4(glm::normalize(glm::vec3(pose[0])), 0.0f),
                                  glm::vec4(glm::normalize(glm::vec3(pose[1])), 0.0f),
                                  glm::vec4(glm::normalize(glm::vec3(pose[2])), 0.0f), pose[3]);
        list.viewProjection =
            camera.ProjectionMatrix(size.y > 0 ? size.x / size.y : 1.0f) * glm::inverse(placement);
        list.cameraPosition = glm::vec3(pose[3]);
        list.cameraForward = glm::normalize(glm::vec3(pose[2]));
    } else {
        list.viewProjection = camera.ViewProjection(size);
        list.cameraPosition = camera.GetTransform().Position();
        list.cameraForward = camera.GetTransform().Forward();
    }
    list.frustum = Frustum(list.viewProjection);
    list.perspective = camera.GetProjection() == Projection::Perspective;
    // Turns a world length into pixels. At a height of 1080 and a 60 degree field of view this is
    // 540 / tan(30°), about 935, so a radius of 1 at depth 10 covers about 94 pixels. An
    // orthographic size of 5 gives 108 at every depth.
    list.pixelsPerUnit = list.perspective
                             ? size.y * 0.5f / std::tan(glm::radians(camera.FieldOfView()) * 0.5f)
                             : size.y * 0.5f / std::max(camera.OrthographicSize(), 1e-4f);

    // The first active environment wins; with none, the defaults set by Clear stay.
    for (const RenderEnvironment* environment : scene.Live().Of<RenderEnvironment>()) {
        if (environment->IsActiveAndEnabled()) {
            list.settings = environment->Settings();
            break;
        }
    }
    // Only the first active light counts. This has to come before the meshes, because whether it
    // casts decides if they get blob discs. If Prepare fails, the light still shines and the blobs
    // are used.
    for (const Light* light : scene.Live().Of<Light>()) {
        if (!light->IsActiveAndEnabled())
            continue;
        list.lightDirection = glm::normalize(light->GetTransform().Forward());
        list.lightColor = light->Color() * light->Intensity();
        if (light->Shadows() && shadowPass_.Prepare(light->ShadowResolution())) {
            list.shadowCaster = light;
            list.lightViewProjection = shadowPass_.LightViewProjection(
                *light, list.lightDirection, list.cameraPosition, list.cameraForward);
        }
        break;
    }

    for (const MeshRenderer* renderer : scene.Live().Of<MeshRenderer>()) {
        if (!renderer->IsActiveAndEnabled())
            continue;
        const Mesh* mesh = renderer->GetMesh().get();
        if (!mesh || mesh->Triangles().empty())
            continue;
        const Material& material = renderer->GetMaterial();
        if (material.color.a <= 0.0f)
            continue;
        const glm::mat4 model = poses_ ? poses_->Blended(renderer->GetTransform())
                                       : renderer->GetTransform().LocalToWorldMatrix();
        const bool seeThrough = material.IsTransparent();
        CollectMesh(*mesh, {model, material.color, FlagsOf(material, seeThrough), material.ripple},
                    seeThrough);
        // The disc stands in for a shadow map: a quad laid flat just above height 0 under the
        // renderer, whatever the renderer's own height, and scaled to twice the radius. Its
        // darkness follows the material's alpha, so a half-faded thing at 0.5 gets 0.175.
        if (renderer->BlobShadowRadius() > 0 && !list.shadowCaster) {
            const glm::vec3 position(model[3]);
            glm::mat4 disc = glm::translate(glm::mat4(1.0f), {position.x, 0.02f, position.z});
            disc = glm::rotate(disc, glm::half_pi<float>(), {1, 0, 0});
            disc = glm::scale(disc, glm::vec3(renderer->BlobShadowRadius() * 2.0f));
            list.shadows.push_back({disc, {0, 0, 0, 0.35f * material.color.a}, 0.0f, 0.0f});
        }
    }
    // Opaque scenery, culled whole.
    for (const MergedMeshRenderer* scenery : scene.Live().Of<MergedMeshRenderer>()) {
        if (!scenery->IsActiveAndEnabled() || scenery->Parts().empty())
            continue;
        const glm::mat4 world = scenery->GetTransform().LocalToWorldMatrix();
        const glm::vec3 centre(world * glm::vec4(scenery->BoundsCentre(), 1.0f));
        if (list.frustum.Outside(centre, scenery->BoundsRadius() * MaxScale(world)))
            continue;
        // Merged only once known to be in view. Scenery out of view is not stamped, so after
        // enough frames its copy is dropped and is baked again on return.
        list.scenery.push_back(&Merge(*scenery, world));
    }
    // Particles join the see-through things (they fade out), each sorted on its own.
    const glm::quat facing = camera.GetTransform().Rotation();
    for (const ParticleEffect* effect : scene.Live().Of<ParticleEffect>()) {
        if (!effect->IsActiveAndEnabled())
            continue;
        const bool quad = effect->Settings().shape == ParticleShape::Quad;
        const Mesh& mesh = *Mesh::Primitive(quad ? PrimitiveType::Quad : PrimitiveType::Box);
        const float flags = FlagsOf(effect->GetMaterial(), true);
        for (const Particle& particle : effect->Particles()) {
            glm::mat4 model = glm::translate(glm::mat4(1.0f), particle.position);
            // Taking on the camera's rotation keeps a flat particle parallel to the screen; boxes
            // keep the world's axes.
            if (quad)
                model = model * glm::mat4_cast(facing);
            model = glm::scale(model, glm::vec3(effect->SizeOf(particle)));
            CollectMesh(mesh, {model, effect->ColorOf(particle), flags, 0.0f}, true);
        }
    }
}

// Culls the mesh to the view and picks the detail its size on screen deserves.
void Renderer::CollectMesh(const Mesh& mesh, const Instance& instance, bool seeThrough) {
    DrawList& list = *drawList_;
    const glm::vec3 position(instance.model[3]);
    // The bounding sphere is centred on the model's origin, the same point used for depth and
    // sorting.
    const float radius = mesh.BoundingRadius() * MaxScale(instance.model);
    if (list.frustum.Outside(position, radius))
        return;
    const Mesh* drawn = &mesh;
    // A large mesh can reach into view while its origin is beside or behind the camera; the floor
    // keeps the depth positive, so it counts as huge and keeps full detail.
    const float depth = list.perspective
                            ? std::max(glm::dot(position - list.cameraPosition, list.cameraForward), 1e-3f)
                            : 1.0f;
    const float pixels = radius * list.pixelsPerUnit / depth;
    // Steps down one copy per threshold passed: 15 pixels is under 20 but not under 7, so the
    // first coarser copy is drawn; 5 pixels takes the second. A mesh with no further copy stops at
    // the one it has.
    for (float threshold : kLowDetailPixels) {
        if (!drawn->LowDetail() || pixels >= threshold)
            break;
        drawn = drawn->LowDetail().get();
    }
    // See-through meshes wait in one list whatever their size, because they can be merged or
    // instanced only after sorting by distance. Opaque ones need no order among themselves, so
    // small ones are batched at once.
    if (seeThrough) {
        list.transparent.push_back({drawn, instance, glm::length(position - list.cameraPosition)});
    } else if (drawn->Vertices().size() <= kBatchVertexLimit) {
        AppendToBatch(*drawn, instance);
    } else {
        list.opaque.push_back({drawn, instance});
    }
}

void Renderer::SortWorld() {
    DrawList& list = *drawList_;
    // Opaque meshes by mesh, so each is one instanced draw; see-through ones far to near.
    std::stable_sort(
        list.opaque.begin(), list.opaque.end(),
        [](const DrawList::Placed& a, const DrawList::Placed& b) { return a.mesh->Id() < b.mesh->Id(); });
    // The stable sort leaves things at equal distance in the order they were collected, so they do
    // not swap places from frame to frame.
    std::stable_sort(list.transparent.begin(), list.transparent.end(),
                     [](const DrawList::Transparent& a, const DrawList::Transparent& b) {
                         return a.distance > b.distance;
                     });
    // Relies on the sort having put equal meshes side by side: A, A, B becomes three instances
    // with the runs A (first 0, count 2) and B (first 2, count 1).
    for (const DrawList::Placed& placed : list.opaque) {
        if (list.opaqueRuns.empty() || list.opaqueRuns.back().mesh != placed.mesh)
            list.opaqueRuns.push_back({placed.mesh, list.opaqueInstances.size(), 0});
        list.opaqueInstances.push_back(placed.instance);
        ++list.opaqueRuns.back().count;
    }
}

// Uniforms belong to a program, so each lit program needs its own call before anything is drawn
// with it.
void Renderer::SetWorldUniforms(const LitProgram& program) {
    const DrawList& list = *drawList_;
    const RenderSettings& settings = list.settings;
    program.program.Use();
    glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, glm::value_ptr(list.viewProjection));
    glUniform3fv(program.lightDirection, 1, glm::value_ptr(list.lightDirection));
    glUniform3fv(program.lightColor, 1, glm::value_ptr(list.lightColor));
    glUniform3fv(program.sky, 1, glm::value_ptr(settings.skyAmbient));
    glUniform3fv(program.ground, 1, glm::value_ptr(settings.groundAmbient));
    glUniform3fv(program.cameraPosition, 1, glm::value_ptr(list.cameraPosition));
    // The third component switches the fog on or off.
    glUniform3f(program.fog, settings.fogStart, settings.fogEnd, settings.fog ? 1.0f : 0.0f);
    glUniform3fv(program.fogColor, 1, glm::value_ptr(settings.fogColor));
    glUniform1i(program.blob, 0);
    glUniform1f(program.time, time_);
    // Texture coordinates and depth run from 0 to 1 where clip space runs from -1 to 1.
    const glm::mat4 toTexture =
        glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    glUniformMatrix4fv(program.shadowMatrix, 1, GL_FALSE,
                       glm::value_ptr(toTexture * list.lightViewProjection));
    const Light* sun = list.shadowCaster;
    // The first component says whether there is a shadow map to read. Without a caster it is 0,
    // and the matrix above may be one left from an earlier frame.
    glUniform2f(program.shadow, sun ? 1.0f : 0.0f, sun ? sun->ShadowStrength() : 0.0f);
}

void Renderer::UploadOpaqueInstances() {
    const std::vector<Instance>& instances = drawList_->opaqueInstances;
    // With no instances there are no runs either, so the buffer's old contents are never drawn.
    if (instances.empty())
        return;
    glBindBuffer(GL_ARRAY_BUFFER, opaqueBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)),
                 instances.data(), GL_STREAM_DRAW);
}

void Renderer::DrawOpaqueInstances() {
    for (const DrawList::Run& run : drawList_->opaqueRuns)
        DrawInstanced(*run.mesh, opaqueBuffer_, run.first, run.count);
}

// The opaque things once more, as depth seen from the sun, into the shadow map.
void Renderer::DrawShadowMap() {
    shadowPass_.Draw(drawList_->lightViewProjection,
                     [this](const ShaderProgram& merged, const ShaderProgram& instanced) {
                         // Faces turned from the sun culled: a closed mesh's nearest depth is its
                         // sunlit side either way, and the rasteriser then skips the hidden half (the
                         // ground's undersides, the props' far sides).
                         DrawMergedOpaque(merged.Name(), true);
                         // DrawMergedOpaque has just selected the mesh program, so the shadow
                         // pass's own instanced program must be chosen again here.
                         instanced.Use();
                         SetBackFaceCulling(false);
                         DrawOpaqueInstances();
                     });
    // Later draws expect the mesh program, as after DrawBatches.
    meshProgram_.program.Use();
}

void Renderer::SubmitWorld(const Scene& scene, const Camera& camera) {
    DrawList& list = *drawList_;
    SetWorldUniforms(batchProgram_);
    // Set second so that the mesh program is the one left in use.
    SetWorldUniforms(meshProgram_);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);

    // Both uploads come before the shadow pass, which reads the same buffers as the main pass.
    UploadBatches();
    UploadOpaqueInstances();
    if (list.shadowCaster)
        DrawShadowMap();
    glActiveTexture(GL_TEXTURE0 + kShadowTextureUnit);
    glBindTexture(GL_TEXTURE_2D, shadowPass_.Texture());
    // Unit 0 is made active again so that later texture binds do not replace the shadow map on its
    // own unit.
    glActiveTexture(GL_TEXTURE0);
    DrawMergedOpaque(batchProgram_.program.Name(), true);
    // The see-through runs below fill the same batch, so the opaque meshes must be gone or they
    // would be drawn again, blended.
    ClearBatches();
    DrawOpaqueInstances();

    EnableAlphaBlending();
    // Blended things are still hidden by opaque ones in front but leave no depth, so they do not
    // cut out others drawn after them.
    glDepthMask(GL_FALSE);
    if (!list.shadows.empty()) {
        // The disc's shape comes from its local coordinates, so shadows stay instanced.
        glUniform1i(meshProgram_.blob, 1);
        DrawInstances(*Mesh::Primitive(PrimitiveType::Quad), list.shadows);
        // Left at 1, this would make the instanced see-through meshes below draw as discs.
        glUniform1i(meshProgram_.blob, 0);
    }

    // Far to near; neighbours in that order share a draw.
    const auto& transparent = list.transparent;
    // Each turn takes the longest run that can share a draw. Small A, small B, large C, large C,
    // small A, all of one sidedness, makes three draws: A with B merged, both C instanced, then A
    // merged.
    for (size_t i = 0; i < transparent.size();) {
        const Mesh* mesh = transparent[i].mesh;
        if (mesh->Vertices().size() <= kBatchVertexLimit) {
            // A run that keeps the far-to-near order: merged meshes of the same sidedness.
            for (; i < transparent.size() && transparent[i].mesh->Vertices().size() <= kBatchVertexLimit &&
                   transparent[i].mesh->DoubleSided() == mesh->DoubleSided();
                 ++i) {
                AppendToBatch(*transparent[i].mesh, transparent[i].instance);
            }
            FlushBatches();
            continue;
        }
        // A larger mesh joins only direct neighbours of the same mesh; gathering it from further
        // along the list would break the far-to-near order.
        list.run.clear();
        for (; i < transparent.size() && transparent[i].mesh == mesh; ++i)
            list.run.push_back(transparent[i].instance);
        DrawInstances(*mesh, list.run);
    }
    SubmitOverlay();
    SubmitGizmos();

    statistics_.drawCalls += worldUi_.Draw(scene, camera, canvases_, list.viewProjection);
    // glClear leaves depth untouched while depth writes are off, so they must be back on before
    // the next frame clears. The screen UI that follows is drawn without a depth test.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
}

// Over the world but under its labels; pulled towards the camera so it wins over the ground it lies on.
void Renderer::SubmitOverlay() {
    if (!overlay_ || overlay_->Triangles().empty())
        return;
    SetBackFaceCulling(false);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    // The identity matrix means the overlay's vertices are taken as world positions, and flags of
    // 0 leave it unlit.
    drawList_->run.assign(1, {glm::mat4(1.0f), overlayColor_, 0.0f, 0.0f});
    DrawInstances(*overlay_, drawList_->run);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Solid, unlit and opaque, pulled towards the camera like the overlay so a line on the ground shows. A line
// is a quad facing the camera, kGizmoLinePixels wide wherever it is.
void Renderer::SubmitGizmos() {
    if (!gizmos_ || gizmos_->Items().empty())
        return;
    constexpr float kGizmoLinePixels = 2.0f;
    const DrawList& list = *drawList_;
    const auto pixelsPerUnitAt = [&](glm::vec3 point) {
        if (!list.perspective)
            return list.pixelsPerUnit;
        const float depth = glm::dot(point - list.cameraPosition, list.cameraForward);
        return list.pixelsPerUnit / std::max(depth, 1e-3f);
    };
    std::vector<Instance> cubes, spheres, lines;
    for (const Gizmos::Item& item : gizmos_->Items()) {
        switch (item.shape) {
            case Gizmos::Shape::Cube:
                cubes.push_back(
                    {glm::scale(glm::translate(glm::mat4(1.0f), item.a), item.b), item.color, 0, 0});
                break;
            case Gizmos::Shape::Sphere:
                // The primitive sphere's diameter is 1.
                spheres.push_back(
                    {glm::scale(glm::translate(glm::mat4(1.0f), item.a), item.b * 2.0f), item.color, 0, 0});
                break;
            case Gizmos::Shape::Line: {
                const glm::vec3 along = item.b - item.a;
                const glm::vec3 middle = (item.a + item.b) * 0.5f;
                // Perpendicular to both the line and the sight line to its middle, so the quad
                // built on it turns its face to the camera.
                glm::vec3 across = glm::cross(along, middle - list.cameraPosition);
                // The cross product vanishes in these cases and normalising it would give no
                // usable direction; the break leaves the switch and skips just this line.
                if (glm::dot(across, across) < 1e-12f)
                    break;  // seen end on, or no length
                across = glm::normalize(across) * (kGizmoLinePixels / pixelsPerUnitAt(middle));
                glm::mat4 model(1.0f);
                // The first axis is the whole line, not a unit vector, so a quad one unit wide
                // centred on the middle reaches from a to b. The second sets the width and the
                // third only completes the basis.
                model[0] = glm::vec4(along, 0);
                model[1] = glm::vec4(across, 0);
                model[2] = glm::vec4(glm::normalize(glm::cross(along, across)), 0);
                model[3] = glm::vec4(middle, 1);
                lines.push_back({model, item.color, 0, 0});
                break;
            }
        }
    }
    SetBackFaceCulling(false);
    // Gizmos write depth so they hide one another correctly; the blended state is put back below
    // for the world UI.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // A stronger pull than the overlay's, so gizmos lying on it stay visible.
    glPolygonOffset(-1.0f, -8.0f);
    DrawInstances(*Mesh::Primitive(PrimitiveType::Box), cubes);
    DrawInstances(*Mesh::Primitive(PrimitiveType::Sphere), spheres);
    DrawInstances(*Mesh::Primitive(PrimitiveType::Quad), lines);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_FALSE);
    EnableAlphaBlending();
}

// Draws a list that is used once, through the shared streaming buffer. An empty list does nothing,
// so callers need not check.
void Renderer::DrawInstances(const Mesh& mesh, const std::vector<Instance>& instances) {
    if (instances.empty())
        return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Orphan the buffer every draw so the driver need not wait for the previous one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)),
                 instances.data(), GL_STREAM_DRAW);
    DrawInstanced(mesh, instanceBuffer_, 0, instances.size());
}

// Draws count instances starting at first from a buffer the caller has already filled, using
// whichever program is current.
void Renderer::DrawInstanced(const Mesh& mesh, unsigned buffer, size_t first, size_t count) {
    GpuMesh& gpu = Upload(mesh);
    if (gpu.indexCount == 0)
        return;
    glBindVertexArray(gpu.vao);
    // Attribute pointers take the buffer bound at the time of the call. This bind must follow
    // Upload, which may have bound the mesh's own vertex buffer.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // The run's start goes into the attribute offsets, since the draw call itself always begins at
    // instance 0. An Instance is 22 floats, or 88 bytes, so a run starting at instance 5 begins at
    // byte 440.
    const size_t start = first * sizeof(Instance);
    // A matrix attribute takes one location per column, here 2 to 5. A divisor of 1 moves on once
    // per instance instead of once per vertex.
    for (int column = 0; column < 4; ++column) {
        const GLuint location = 2 + column;
        FloatAttribute(location, 4, sizeof(Instance),
                       start + offsetof(Instance, model) + sizeof(glm::vec4) * column);
        glVertexAttribDivisor(location, 1);
    }
    FloatAttribute(6, 4, sizeof(Instance), start + offsetof(Instance, color));
    glVertexAttribDivisor(6, 1);
    FloatAttribute(7, 1, sizeof(Instance), start + offsetof(Instance, flags));
    glVertexAttribDivisor(7, 1);
    FloatAttribute(8, 1, sizeof(Instance), start + offsetof(Instance, ripple));
    glVertexAttribDivisor(8, 1);
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(count));
    glBindVertexArray(0);
    ++statistics_.drawCalls;
    statistics_.instances += static_cast<int>(count);
}

void Renderer::RenderOverlay(const std::vector<std::string>& lines, glm::ivec2 framebufferSize,
                             float pixelDensity) {
    // Added to the frame's count, so this belongs after RenderScene, which resets the statistics.
    statistics_.drawCalls += screenUi_.DrawTextPanel(lines, framebufferSize, pixelDensity);
}

}  // namespace platform
