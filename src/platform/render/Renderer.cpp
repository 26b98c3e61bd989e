#include "platform/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/log/Log.h"
#include "platform/mesh/Mesh.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/Gizmos.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/PoseHistory.h"
#include "platform/render/Texture.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiBatch.h"

namespace platform {

namespace {

// Lighting and fog are worked out per vertex: the primitives are low-poly anyway, and the fragment
// stage is what a software rasteriser pays for most. The fragment stage only adds the sun where the
// shadow map sees it, and the water's drifting light.
// A vertex's flags: 1 lit, 2 casts a shadow.
#define MENAGERIE_SHADING                                                                            \
    "uniform vec3 uLightDirection;\n"                                                                \
    "uniform vec3 uLightColor;\n"                                                                    \
    "uniform vec3 uSky;\n"                                                                           \
    "uniform vec3 uGround;\n"                                                                        \
    "uniform vec3 uCameraPosition;\n"                                                                \
    "uniform vec3 uFog;\n"                                                                           \
    "uniform mat4 uShadowMatrix;\n"                                                                  \
    "out vec3 vAmbient;\n"                                                                           \
    "out vec3 vDirect;\n"                                                                            \
    "out float vAlpha;\n"                                                                            \
    "out float vFogAmount;\n"                                                                        \
    "out vec3 vShadowCoord;\n"                                                                       \
    "out vec3 vWorld;\n"                                                                             \
    "out float vRipple;\n"                                                                           \
    "void Shade(vec3 world, vec3 normal, vec4 color, float flags, float ripple) {\n"                 \
    "    vec3 n = normalize(normal);\n"                                                              \
    "    if ((int(flags + 0.5) & 1) != 0) {\n"                                                       \
    "        vAmbient = color.rgb * mix(uGround, uSky, n.y * 0.5 + 0.5);\n"                          \
    "        vDirect = color.rgb * uLightColor * max(dot(n, -uLightDirection), 0.0);\n"              \
    "    } else {\n"                                                                                 \
    "        vAmbient = color.rgb;\n"                                                                \
    "        vDirect = vec3(0.0);\n"                                                                 \
    "    }\n"                                                                                        \
    "    vAlpha = color.a;\n"                                                                        \
    "    float distance = length(world - uCameraPosition);\n"                                        \
    "    vFogAmount = uFog.z * clamp((distance - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);\n" \
    "    vShadowCoord = (uShadowMatrix * vec4(world + n * 0.04, 1.0)).xyz;\n"                        \
    "    vWorld = world;\n"                                                                          \
    "    vRipple = ripple;\n"                                                                        \
    "}\n"

// What DrawInstances feeds each instance, shared by the frame's and the shadow pass's instanced shaders.
#define MENAGERIE_INSTANCE                      \
    "layout(location = 0) in vec3 aPosition;\n" \
    "layout(location = 2) in vec4 iModel0;\n"   \
    "layout(location = 3) in vec4 iModel1;\n"   \
    "layout(location = 4) in vec4 iModel2;\n"   \
    "layout(location = 5) in vec4 iModel3;\n"   \
    "layout(location = 6) in vec4 iColor;\n"    \
    "layout(location = 7) in float iFlags;\n"   \
    "layout(location = 8) in float iRipple;\n"  \
    "uniform mat4 uViewProjection;\n"           \
    "mat4 InstanceModel() { return mat4(iModel0, iModel1, iModel2, iModel3); }\n"

const char* kMeshVertex = "#version 330 core\n" MENAGERIE_SHADING MENAGERIE_INSTANCE R"(
layout(location = 1) in vec3 aNormal;
out vec2 vLocal;
void main() {
    mat4 model = InstanceModel();
    vec4 world = model * vec4(aPosition, 1.0);
    // Inverse-transpose for rotation times scale, without an inverse per vertex.
    vec3 scale2 = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz), dot(model[2].xyz, model[2].xyz));
    vec3 normal = mat3(model) * (aNormal / max(scale2, vec3(1e-8)));
    Shade(world.xyz, normal, iColor, iFlags, iRipple);
    vLocal = aPosition.xy;
    gl_Position = uViewProjection * world;
}
)";

// Merged meshes arrive in world space with their colour per vertex.
const char* kBatchVertex = "#version 330 core\n" MENAGERIE_SHADING R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 6) in vec4 iColor;
layout(location = 7) in float iFlags;
layout(location = 8) in float iRipple;
uniform mat4 uViewProjection;
out vec2 vLocal;
void main() {
    Shade(aPosition, aNormal, iColor, iFlags, iRipple);
    vLocal = vec2(0.0);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

#undef MENAGERIE_SHADING

const char* kMeshFragment = R"(#version 330 core
in vec3 vAmbient;
in vec3 vDirect;
in float vAlpha;
in float vFogAmount;
in vec3 vShadowCoord;
in vec3 vWorld;
in float vRipple;
in vec2 vLocal;
uniform int uBlob;
uniform vec3 uFogColor;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadow;  // on, strength
uniform float uTime;
out vec4 fragColor;

// One filtered tap: a linear comparison is already a 2x2 percentage-closer filter, so the edge fades
// across a texel instead of stepping. More taps cost a software rasteriser several times the frame.
float Sunlit() {
    if (uShadow.x < 0.5 || any(greaterThan(abs(vShadowCoord.xy - 0.5), vec2(0.5))) || vShadowCoord.z > 1.0)
        return 1.0;
    return mix(1.0, texture(uShadowMap, vShadowCoord), uShadow.y);
}

void main() {
    vec3 rgb = vAmbient;
    if (dot(vDirect, vDirect) > 0.0)
        rgb += vDirect * Sunlit();
    if (vRipple > 0.0) {
        float wave = sin(vWorld.x * 0.9 + uTime * 0.8) + sin(vWorld.z * 1.3 - uTime * 0.6) +
                     sin((vWorld.x + vWorld.z) * 0.5 + uTime * 0.4);
        rgb *= 1.0 + vRipple * 0.06 * wave;
    }
    vec4 color = vec4(mix(rgb, uFogColor, vFogAmount), vAlpha);
    if (uBlob == 1) {
        // A soft disc: the quad's local coordinates run from -0.5 to 0.5.
        color.a *= 1.0 - smoothstep(0.3, 1.0, length(vLocal) * 2.0);
        if (color.a < 0.004) discard;
    }
    fragColor = color;
}
)";

// The sun's view of the shadow casters: depth only. Objects that cast none are sent outside the view.
const char* kShadowMeshVertex = "#version 330 core\n" MENAGERIE_INSTANCE R"(
void main() {
    gl_Position = (int(iFlags + 0.5) & 2) != 0 ? uViewProjection * InstanceModel() * vec4(aPosition, 1.0) : vec4(2.0, 2.0, 2.0, 1.0);
}
)";

#undef MENAGERIE_INSTANCE

const char* kShadowBatchVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 7) in float iFlags;
uniform mat4 uViewProjection;
void main() {
    gl_Position = (int(iFlags + 0.5) & 2) != 0 ? uViewProjection * vec4(aPosition, 1.0) : vec4(2.0, 2.0, 2.0, 1.0);
}
)";

const char* kShadowFragment = R"(#version 330 core
void main() {}
)";

const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 color = vColor * texture(uTexture, vUv);
    if (color.a < 0.002) discard;
    fragColor = color;
}
)";

// Logs the driver's message when a shader or program reports that a build step failed.
template <typename GetStatus, typename GetInfoLog>
void LogFailure(GLuint object, GLenum step, GetStatus getStatus, GetInfoLog getInfoLog, const char* what) {
    GLint ok = 0;
    getStatus(object, step, &ok);
    if (ok)
        return;
    char log[2048];
    getInfoLog(object, sizeof log, nullptr, log);
    Log(what + std::string(log));
}

GLuint Compile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    LogFailure(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, "Shader compile failed: ");
    return shader;
}

GLuint Link(const char* vertex, const char* fragment) {
    const GLuint program = glCreateProgram();
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment);
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    LogFailure(program, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, "Shader link failed: ");
    return program;
}

constexpr uint64_t kEvictAfterFrames = 300;
constexpr int kShadowTextureUnit = 1;

// The flags of a drawn thing, as the shaders read them.
constexpr float kLit = 1.0f;
constexpr float kCastsShadow = 2.0f;

float FlagsOf(const Material& material, bool seeThrough) {
    return (material.lit ? kLit : 0.0f) + (material.castsShadows && !seeThrough ? kCastsShadow : 0.0f);
}

// Ordinary see-through blending: colour by its alpha, and the framebuffer's alpha composited over.
void EnableAlphaBlending() {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Points vertex attribute index at components floats of each stride-byte record, from offset on.
void FloatAttribute(GLuint index, GLint components, GLsizei stride, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
}

}  // namespace

struct Renderer::Instance {
    glm::mat4 model;
    glm::vec4 color;
    float flags;  // kLit | kCastsShadow
    float ripple;
};

struct Renderer::UiVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
};

struct Renderer::BatchVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec4 color;
    float flags;
    float ripple;
};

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

namespace {

// The six planes of a view volume (inward normals), for culling bounding spheres.
struct Frustum {
    glm::vec4 planes[6];

    explicit Frustum(const glm::mat4& m) {
        const glm::mat4 t = glm::transpose(m);
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
        for (glm::vec4& plane : planes)
            plane /= glm::length(glm::vec3(plane));
    }
    bool Outside(glm::vec3 center, float radius) const {
        for (const glm::vec4& plane : planes) {
            if (glm::dot(glm::vec3(plane), center) + plane.w < -radius)
                return true;
        }
        return false;
    }
};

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
    struct Placed {
        const Mesh* mesh;
        Instance instance;
    };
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
    // The sorted opaque instances side by side with a run per mesh, uploaded once for both the shadow
    // pass and the frame.
    struct Run {
        const Mesh* mesh;
        size_t first;
        size_t count;
    };
    std::vector<Instance> opaqueInstances;
    std::vector<Run> opaqueRuns;
    std::vector<Transparent> transparent;
    std::vector<Instance> shadows;
    std::vector<Instance> run;  // scratch of the submit pass: one instanced draw

    void Clear() {
        opaque.clear();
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

Renderer::MeshProgram Renderer::LinkMeshProgram(const char* vertex, const char* fragment) {
    MeshProgram program;
    program.name = Link(vertex, fragment);
    program.viewProjection = glGetUniformLocation(program.name, "uViewProjection");
    program.lightDirection = glGetUniformLocation(program.name, "uLightDirection");
    program.lightColor = glGetUniformLocation(program.name, "uLightColor");
    program.sky = glGetUniformLocation(program.name, "uSky");
    program.ground = glGetUniformLocation(program.name, "uGround");
    program.cameraPosition = glGetUniformLocation(program.name, "uCameraPosition");
    program.fog = glGetUniformLocation(program.name, "uFog");
    program.fogColor = glGetUniformLocation(program.name, "uFogColor");
    program.blob = glGetUniformLocation(program.name, "uBlob");
    program.shadowMatrix = glGetUniformLocation(program.name, "uShadowMatrix");
    program.shadow = glGetUniformLocation(program.name, "uShadow");
    program.time = glGetUniformLocation(program.name, "uTime");
    glUseProgram(program.name);
    glUniform1i(glGetUniformLocation(program.name, "uShadowMap"), kShadowTextureUnit);
    glUseProgram(0);
    return program;
}

Renderer::DepthProgram Renderer::LinkDepthProgram(const char* vertex) {
    DepthProgram program;
    program.name = Link(vertex, kShadowFragment);
    program.viewProjection = glGetUniformLocation(program.name, "uViewProjection");
    return program;
}

Renderer::UiProgram Renderer::LinkUiProgram() {
    UiProgram program;
    program.name = Link(kUiVertex, kUiFragment);
    program.matrix = glGetUniformLocation(program.name, "uMatrix");
    program.texture = glGetUniformLocation(program.name, "uTexture");
    return program;
}

Renderer::Renderer() : drawList_(std::make_unique<DrawList>()) {
    meshProgram_ = LinkMeshProgram(kMeshVertex, kMeshFragment);
    batchProgram_ = LinkMeshProgram(kBatchVertex, kMeshFragment);
    shadowMeshProgram_ = LinkDepthProgram(kShadowMeshVertex);
    shadowBatchProgram_ = LinkDepthProgram(kShadowBatchVertex);
    uiProgram_ = LinkUiProgram();
    glGenBuffers(1, &instanceBuffer_);
    glGenBuffers(1, &opaqueBuffer_);
    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiBuffer_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer_);
    FloatAttribute(0, 3, sizeof(UiVertex), offsetof(UiVertex, position));
    FloatAttribute(1, 2, sizeof(UiVertex), offsetof(UiVertex, uv));
    FloatAttribute(2, 4, sizeof(UiVertex), offsetof(UiVertex, color));
    glBindVertexArray(0);

    for (Batch& batch : batches_) {
        glGenVertexArrays(1, &batch.vao);
        glGenBuffers(1, &batch.vertexBuffer);
        glGenBuffers(1, &batch.indexBuffer);
        glBindVertexArray(batch.vao);
        glBindBuffer(GL_ARRAY_BUFFER, batch.vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batch.indexBuffer);
        FloatAttribute(0, 3, sizeof(BatchVertex), offsetof(BatchVertex, position));
        FloatAttribute(1, 3, sizeof(BatchVertex), offsetof(BatchVertex, normal));
        FloatAttribute(6, 4, sizeof(BatchVertex), offsetof(BatchVertex, color));
        FloatAttribute(7, 1, sizeof(BatchVertex), offsetof(BatchVertex, flags));
        FloatAttribute(8, 1, sizeof(BatchVertex), offsetof(BatchVertex, ripple));
        glBindVertexArray(0);
    }

    const uint32_t white = 0xFFFFFFFFu;
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

Renderer::~Renderer() {
    meshes_.clear();
    for (auto& [id, texture] : textures_)
        glDeleteTextures(1, &texture.name);
    glDeleteTextures(1, &whiteTexture_);
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &opaqueBuffer_);
    glDeleteBuffers(1, &uiBuffer_);
    for (Batch& batch : batches_) {
        glDeleteBuffers(1, &batch.vertexBuffer);
        glDeleteBuffers(1, &batch.indexBuffer);
        glDeleteVertexArrays(1, &batch.vao);
    }
    glDeleteFramebuffers(1, &shadowFramebuffer_);
    glDeleteTextures(1, &shadowTexture_);
    glDeleteProgram(shadowMeshProgram_.name);
    glDeleteProgram(shadowBatchProgram_.name);
    glDeleteVertexArrays(1, &uiVao_);
    glDeleteProgram(meshProgram_.name);
    glDeleteProgram(batchProgram_.name);
    glDeleteProgram(uiProgram_.name);
}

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
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Triangles().size() * sizeof(uint32_t)),
                 mesh.Triangles().data(), GL_STATIC_DRAW);
    gpu.indexCount = static_cast<GLsizei>(mesh.Triangles().size());
    glBindVertexArray(0);
    return gpu;
}

unsigned Renderer::TextureFor(const Texture* texture) {
    if (!texture)
        return whiteTexture_;
    GpuTexture& gpu = textures_[texture->Id()];
    gpu.lastUsedFrame = frame_;
    if (gpu.name && gpu.version == texture->Version())
        return gpu.name;
    if (!gpu.name)
        glGenTextures(1, &gpu.name);
    gpu.version = texture->Version();
    glBindTexture(GL_TEXTURE_2D, gpu.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (texture->Channels() == 1) {
        // Coverage only (the font atlas): white with the coverage as alpha.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, texture->Width(), texture->Height(), 0, GL_RED,
                     GL_UNSIGNED_BYTE, texture->Pixels().data());
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->Width(), texture->Height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture->Pixels().data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return gpu.name;
}

void Renderer::RenderScene(const Scene& scene, glm::ivec2 framebufferSize) {
    ++frame_;
    time_ = Time::unscaledTime();
    statistics_ = {};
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
    DrawScreenUi(size);

    // Forget GPU copies nobody drew for a while (destroyed run-time meshes, old icons).
    std::erase_if(
        meshes_, [&](const auto& entry) { return frame_ - entry.second->lastUsedFrame > kEvictAfterFrames; });
    std::erase_if(textures_, [&](auto& entry) {
        if (frame_ - entry.second.lastUsedFrame <= kEvictAfterFrames)
            return false;
        glDeleteTextures(1, &entry.second.name);
        return true;
    });
}

void Renderer::AppendToBatch(const Mesh& mesh, const Instance& instance) {
    Batch& batch = batches_[mesh.DoubleSided() ? 1 : 0];
    const auto base = static_cast<uint32_t>(batch.vertices.size());
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(instance.model)));
    const auto& vertices = mesh.Vertices();
    const auto& normals = mesh.Normals();
    for (size_t i = 0; i < vertices.size(); ++i) {
        const glm::vec3 normal = i < normals.size() ? normals[i] : glm::vec3(0, 1, 0);
        batch.vertices.push_back({glm::vec3(instance.model * glm::vec4(vertices[i], 1.0f)),
                                  normalMatrix * normal, instance.color, instance.flags, instance.ripple});
    }
    for (uint32_t index : mesh.Triangles())
        batch.indices.push_back(base + index);
    ++statistics_.instances;
}

void Renderer::FlushBatches() {
    UploadBatches();
    DrawBatches(batchProgram_.name);
    ClearBatches();
}

void Renderer::UploadBatches() {
    for (Batch& batch : batches_) {
        if (batch.indices.empty())
            continue;
        glBindVertexArray(batch.vao);
        glBindBuffer(GL_ARRAY_BUFFER, batch.vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batch.indexBuffer);
        // Grow the buffers only when needed; reallocating megabytes every frame costs more than the copy.
        const auto vertexBytes = static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(BatchVertex));
        const auto indexBytes = static_cast<GLsizeiptr>(batch.indices.size() * sizeof(uint32_t));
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
        statistics_.batchedVertices += static_cast<int>(batch.vertices.size());
    }
    glBindVertexArray(0);
}

// Draws the uploaded batches with the program given; the shadow pass draws both sides alike.
void Renderer::DrawBatches(unsigned program, bool cullBackFaces) {
    glUseProgram(program);
    for (int side = 0; side < 2; ++side) {
        const Batch& batch = batches_[side];
        if (batch.indices.empty())
            continue;
        SetCulling(cullBackFaces && side == 0);
        glBindVertexArray(batch.vao);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indices.size()), GL_UNSIGNED_INT, nullptr);
        ++statistics_.drawCalls;
    }
    glBindVertexArray(0);
    glUseProgram(meshProgram_.name);
}

void Renderer::ClearBatches() {
    for (Batch& batch : batches_) {
        batch.vertices.clear();
        batch.indices.clear();
    }
}

void Renderer::SetCulling(bool cull) {
    // Front faces wind clockwise as seen, as in left-handed engines.
    if (cull) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);
    } else {
        glDisable(GL_CULL_FACE);
    }
}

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
    list.pixelsPerUnit = list.perspective
                             ? size.y * 0.5f / std::tan(glm::radians(camera.FieldOfView()) * 0.5f)
                             : size.y * 0.5f / std::max(camera.OrthographicSize(), 1e-4f);

    for (const RenderEnvironment* environment : scene.Live().Of<RenderEnvironment>()) {
        if (environment->IsActiveAndEnabled()) {
            list.settings = environment->Settings();
            break;
        }
    }
    for (const Light* light : scene.Live().Of<Light>()) {
        if (!light->IsActiveAndEnabled())
            continue;
        list.lightDirection = glm::normalize(light->GetTransform().Forward());
        list.lightColor = light->Color() * light->Intensity();
        if (light->Shadows() && PrepareShadowMap(light->ShadowResolution())) {
            list.shadowCaster = light;
            list.lightViewProjection = LightViewProjection(*light);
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
        if (renderer->BlobShadowRadius() > 0 && !list.shadowCaster) {
            const glm::vec3 position(model[3]);
            glm::mat4 disc = glm::translate(glm::mat4(1.0f), {position.x, 0.02f, position.z});
            disc = glm::rotate(disc, glm::half_pi<float>(), {1, 0, 0});
            disc = glm::scale(disc, glm::vec3(renderer->BlobShadowRadius() * 2.0f));
            list.shadows.push_back({disc, {0, 0, 0, 0.35f * material.color.a}, 0.0f, 0.0f});
        }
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
    const float radius = mesh.BoundingRadius() * MaxScale(instance.model);
    if (list.frustum.Outside(position, radius))
        return;
    const Mesh* drawn = &mesh;
    const float depth = list.perspective
                            ? std::max(glm::dot(position - list.cameraPosition, list.cameraForward), 1e-3f)
                            : 1.0f;
    const float pixels = radius * list.pixelsPerUnit / depth;
    for (float threshold : kLowDetailPixels) {
        if (!drawn->LowDetail() || pixels >= threshold)
            break;
        drawn = drawn->LowDetail().get();
    }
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
    std::stable_sort(list.transparent.begin(), list.transparent.end(),
                     [](const DrawList::Transparent& a, const DrawList::Transparent& b) {
                         return a.distance > b.distance;
                     });
    for (const DrawList::Placed& placed : list.opaque) {
        if (list.opaqueRuns.empty() || list.opaqueRuns.back().mesh != placed.mesh)
            list.opaqueRuns.push_back({placed.mesh, list.opaqueInstances.size(), 0});
        list.opaqueInstances.push_back(placed.instance);
        ++list.opaqueRuns.back().count;
    }
}

void Renderer::SetWorldUniforms(const MeshProgram& program) {
    const DrawList& list = *drawList_;
    const RenderSettings& settings = list.settings;
    glUseProgram(program.name);
    glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, glm::value_ptr(list.viewProjection));
    glUniform3fv(program.lightDirection, 1, glm::value_ptr(list.lightDirection));
    glUniform3fv(program.lightColor, 1, glm::value_ptr(list.lightColor));
    glUniform3fv(program.sky, 1, glm::value_ptr(settings.skyAmbient));
    glUniform3fv(program.ground, 1, glm::value_ptr(settings.groundAmbient));
    glUniform3fv(program.cameraPosition, 1, glm::value_ptr(list.cameraPosition));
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
    glUniform2f(program.shadow, sun ? 1.0f : 0.0f, sun ? sun->ShadowStrength() : 0.0f);
}

void Renderer::UploadOpaqueInstances() {
    const std::vector<Instance>& instances = drawList_->opaqueInstances;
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

// The opaque things once more, as depth seen from the sun, into the shadow map; the frame's own
// framebuffer and viewport come back afterwards.
void Renderer::DrawShadowMap() {
    const DrawList& list = *drawList_;
    GLint framebuffer = 0;
    GLint viewport[4];
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glViewport(0, 0, shadowResolution_, shadowResolution_);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Pushed away from the sun by the slope, so lit surfaces do not shadow themselves.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    glUseProgram(shadowBatchProgram_.name);
    glUniformMatrix4fv(shadowBatchProgram_.viewProjection, 1, GL_FALSE,
                       glm::value_ptr(list.lightViewProjection));
    DrawBatches(shadowBatchProgram_.name, false);
    glUseProgram(shadowMeshProgram_.name);
    glUniformMatrix4fv(shadowMeshProgram_.viewProjection, 1, GL_FALSE,
                       glm::value_ptr(list.lightViewProjection));
    SetCulling(false);
    DrawOpaqueInstances();
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glUseProgram(meshProgram_.name);
}

bool Renderer::PrepareShadowMap(int resolution) {
    if (shadowUnavailable_)
        return false;
    if (shadowTexture_ && shadowResolution_ == resolution)
        return true;
    if (!shadowTexture_) {
        glGenTextures(1, &shadowTexture_);
        glGenFramebuffers(1, &shadowFramebuffer_);
    }
    shadowResolution_ = resolution;
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, resolution, resolution, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Linear filtering of a comparison is a 2x2 soft edge for free.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    GLint framebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    if (!complete) {
        // Blob shadows stand in from now on.
        Log("Renderer: no shadow map on this GL driver; drawing blob shadows instead");
        shadowUnavailable_ = true;
    }
    return complete;
}

// An orthographic view along the sun over the square of the light's shadow distance around the point the
// camera looks at. The square moves in whole texels, so shadow edges do not crawl as the camera follows.
glm::mat4 Renderer::LightViewProjection(const Light& light) const {
    const DrawList& list = *drawList_;
    const float reach = light.ShadowDistance();
    glm::vec3 focus = list.cameraPosition + list.cameraForward * reach;
    if (list.cameraForward.y < -0.05f) {
        const float toGround = -list.cameraPosition.y / list.cameraForward.y;
        if (toGround > 0.0f)
            focus = list.cameraPosition + list.cameraForward * std::min(toGround, reach * 3.0f);
    }
    const glm::vec3 direction = list.lightDirection;
    const glm::vec3 up = std::abs(direction.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 view = glm::lookAt(-direction * reach * 2.0f, glm::vec3(0.0f), up);
    const float texel = 2.0f * reach / static_cast<float>(shadowResolution_);
    glm::vec3 centre = glm::vec3(view * glm::vec4(focus, 1.0f));
    centre.x = std::floor(centre.x / texel) * texel;
    centre.y = std::floor(centre.y / texel) * texel;
    const glm::mat4 projection =
        glm::ortho(centre.x - reach, centre.x + reach, centre.y - reach, centre.y + reach,
                   -centre.z - reach * 2.0f, -centre.z + reach * 2.0f);
    return projection * view;
}

void Renderer::SubmitWorld(const Scene& scene, const Camera& camera) {
    DrawList& list = *drawList_;
    SetWorldUniforms(batchProgram_);
    SetWorldUniforms(meshProgram_);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);

    UploadBatches();
    UploadOpaqueInstances();
    if (list.shadowCaster)
        DrawShadowMap();
    glActiveTexture(GL_TEXTURE0 + kShadowTextureUnit);
    glBindTexture(GL_TEXTURE_2D, list.shadowCaster ? shadowTexture_ : 0);
    glActiveTexture(GL_TEXTURE0);
    DrawBatches(batchProgram_.name);
    ClearBatches();
    DrawOpaqueInstances();

    EnableAlphaBlending();
    glDepthMask(GL_FALSE);
    if (!list.shadows.empty()) {
        // The disc's shape comes from its local coordinates, so shadows stay instanced.
        glUniform1i(meshProgram_.blob, 1);
        DrawInstances(*Mesh::Primitive(PrimitiveType::Quad), list.shadows);
        glUniform1i(meshProgram_.blob, 0);
    }

    // Far to near; neighbours in that order share a draw.
    const auto& transparent = list.transparent;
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
        list.run.clear();
        for (; i < transparent.size() && transparent[i].mesh == mesh; ++i)
            list.run.push_back(transparent[i].instance);
        DrawInstances(*mesh, list.run);
    }
    SubmitOverlay();
    SubmitGizmos();

    DrawWorldUi(scene, camera, list.viewProjection);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
}

// Over the world but under its labels; pulled towards the camera so it wins over the ground it lies on.
void Renderer::SubmitOverlay() {
    if (!overlay_ || overlay_->Triangles().empty())
        return;
    SetCulling(false);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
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
                glm::vec3 across = glm::cross(along, middle - list.cameraPosition);
                if (glm::dot(across, across) < 1e-12f)
                    break;  // seen end on, or no length
                across = glm::normalize(across) * (kGizmoLinePixels / pixelsPerUnitAt(middle));
                glm::mat4 model(1.0f);
                model[0] = glm::vec4(along, 0);
                model[1] = glm::vec4(across, 0);
                model[2] = glm::vec4(glm::normalize(glm::cross(along, across)), 0);
                model[3] = glm::vec4(middle, 1);
                lines.push_back({model, item.color, 0, 0});
                break;
            }
        }
    }
    SetCulling(false);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -8.0f);
    DrawInstances(*Mesh::Primitive(PrimitiveType::Box), cubes);
    DrawInstances(*Mesh::Primitive(PrimitiveType::Sphere), spheres);
    DrawInstances(*Mesh::Primitive(PrimitiveType::Quad), lines);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_FALSE);
    EnableAlphaBlending();
}

void Renderer::DrawInstances(const Mesh& mesh, const std::vector<Instance>& instances) {
    if (instances.empty())
        return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Orphan the buffer every draw so the driver need not wait for the previous one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)),
                 instances.data(), GL_STREAM_DRAW);
    DrawInstanced(mesh, instanceBuffer_, 0, instances.size());
}

void Renderer::DrawInstanced(const Mesh& mesh, unsigned buffer, size_t first, size_t count) {
    GpuMesh& gpu = Upload(mesh);
    if (gpu.indexCount == 0)
        return;
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const size_t start = first * sizeof(Instance);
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

void Renderer::DrawWorldUi(const Scene& scene, const Camera& camera, const glm::mat4& viewProjection) {
    std::vector<UiQuad> quads;
    // Labels floating in the world, outside any canvas.
    for (const TextLabel* label : scene.Live().Of<TextLabel>()) {
        if (!label->IsActiveAndEnabled() || label->InCanvas())
            continue;
        const auto& font = label->GetFont();
        if (!font || label->Text().empty() || label->Color().a <= 0)
            continue;
        const Transform& transform = label->GetTransform();
        glm::mat4 model = glm::translate(glm::mat4(1.0f), transform.Position());
        model *= glm::mat4_cast(label->Billboard() ? camera.GetTransform().Rotation() : transform.Rotation());
        model = glm::scale(model, transform.LossyScale() * TextLabel::kWorldUnitsPerFontUnit);
        quads.clear();
        for (const GlyphQuad& glyph : label->LayoutGlyphs().glyphs) {
            UiQuad quad;
            quad.corners[0] = glyph.min;
            quad.corners[1] = {glyph.min.x, glyph.max.y};
            quad.corners[2] = glyph.max;
            quad.corners[3] = {glyph.max.x, glyph.min.y};
            quad.uvMin = glyph.uvMin;
            quad.uvMax = glyph.uvMax;
            quad.color = label->Color();
            quad.texture = font->Atlas().get();
            quads.push_back(quad);
        }
        DrawQuads(quads, viewProjection * model);
    }
    // Canvases placed in the world (progress bars above creatures).
    for (const Canvas* canvas : canvases_) {
        if (canvas->RootCanvas().RenderMode() != CanvasRenderMode::WorldSpace)
            continue;
        quads.clear();
        CollectCanvasQuads(*canvas, quads);
        const Transform& placement = canvas->RootCanvas().GetTransform();
        glm::mat4 model = placement.LocalToWorldMatrix();
        if (canvas->RootCanvas().Billboard()) {
            model = glm::translate(glm::mat4(1.0f), placement.Position()) *
                    glm::mat4_cast(camera.GetTransform().Rotation()) *
                    glm::scale(glm::mat4(1.0f), placement.LossyScale());
        }
        DrawQuads(quads, viewProjection * model);
    }
}

void Renderer::DrawScreenUi(glm::vec2 size) {
    glDisable(GL_DEPTH_TEST);
    EnableAlphaBlending();
    for (const Canvas* canvas : canvases_) {
        const Canvas& root = canvas->RootCanvas();
        if (root.RenderMode() != CanvasRenderMode::ScreenSpaceOverlay)
            continue;
        screenQuads_.clear();
        CollectCanvasQuads(*canvas, screenQuads_);
        // Canvas units to pixels is the scale factor; the framebuffer may differ from the screen size.
        const glm::vec2 units = size / root.ScaleFactor();
        DrawQuads(screenQuads_, glm::ortho(0.0f, units.x, 0.0f, units.y, -1.0f, 1.0f));
    }
}

void Renderer::DrawQuads(const std::vector<UiQuad>& quads, const glm::mat4& matrix) {
    if (quads.empty())
        return;
    glUseProgram(uiProgram_.name);
    glUniformMatrix4fv(uiProgram_.matrix, 1, GL_FALSE, glm::value_ptr(matrix));
    glUniform1i(uiProgram_.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer_);
    // One draw per run of quads sharing a texture, in order, so overlaps stay right. Flat quads use the
    // font atlas's solid spot, so they join the text around them.
    const auto font = Font::Default();
    const Texture* atlas = font ? font->Atlas().get() : nullptr;
    const glm::vec2 solid = font ? font->SolidUv() : glm::vec2(0.5f);
    auto textureOf = [&](const UiQuad& quad) { return quad.texture ? quad.texture : atlas; };
    for (size_t start = 0; start < quads.size();) {
        const Texture* texture = textureOf(quads[start]);
        uiVertices_.clear();
        size_t end = start;
        for (; end < quads.size() && textureOf(quads[end]) == texture; ++end) {
            const UiQuad& q = quads[end];
            glm::vec2 uv[4] = {q.uvMin, {q.uvMin.x, q.uvMax.y}, q.uvMax, {q.uvMax.x, q.uvMin.y}};
            if (!q.texture)
                std::fill(std::begin(uv), std::end(uv), solid);
            for (int corner : {0, 1, 2, 0, 2, 3}) {
                uiVertices_.push_back({glm::vec3(q.corners[corner], 0.0f), uv[corner], q.color});
            }
        }
        glBindTexture(GL_TEXTURE_2D, TextureFor(texture));
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVertices_.size() * sizeof(UiVertex)),
                     uiVertices_.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(uiVertices_.size()));
        ++statistics_.drawCalls;
        start = end;
    }
    glBindVertexArray(0);
    glUseProgram(meshProgram_.name);
}

void Renderer::RenderOverlay(const std::vector<std::string>& lines, glm::ivec2 framebufferSize,
                             float pixelDensity) {
    const auto font = Font::Default();
    if (!font || lines.empty())
        return;
    const float fontSize = 18.0f * pixelDensity;
    const float lineHeight = font->LineHeight(fontSize);
    const float margin = 8.0f * pixelDensity;
    std::vector<UiQuad> quads;
    float width = 0;
    for (const std::string& line : lines)
        width = std::max(width, font->Measure(line, fontSize).x);
    const float top = static_cast<float>(framebufferSize.y) - margin;
    const float height = lineHeight * static_cast<float>(lines.size());
    UiQuad panel;
    // Top-right, where game overlays usually leave room.
    const float left = static_cast<float>(framebufferSize.x) - margin * 3 - width;
    panel.corners[0] = {left - margin, top - height - margin};
    panel.corners[1] = {left - margin, top};
    panel.corners[2] = {left + margin + width, top};
    panel.corners[3] = {left + margin + width, top - height - margin};
    panel.color = {0, 0, 0, 0.6f};
    quads.push_back(panel);
    for (size_t i = 0; i < lines.size(); ++i) {
        const TextLayout layout = font->Layout(lines[i], fontSize, 0, false);
        const glm::vec2 origin(left, top - margin * 0.5f - lineHeight * static_cast<float>(i));
        for (const GlyphQuad& glyph : layout.glyphs) {
            UiQuad quad;
            quad.corners[0] = origin + glyph.min;
            quad.corners[1] = origin + glm::vec2(glyph.min.x, glyph.max.y);
            quad.corners[2] = origin + glyph.max;
            quad.corners[3] = origin + glm::vec2(glyph.max.x, glyph.min.y);
            quad.uvMin = glyph.uvMin;
            quad.uvMax = glyph.uvMax;
            quad.texture = font->Atlas().get();
            quads.push_back(quad);
        }
    }
    glDisable(GL_DEPTH_TEST);
    EnableAlphaBlending();
    DrawQuads(quads, glm::ortho(0.0f, static_cast<float>(framebufferSize.x), 0.0f,
                                static_cast<float>(framebufferSize.y)));
}

}  // namespace platform
