/*
 * Turns UI quads into textured triangles and streams them through one vertex buffer. Draw walks
 * the list in order, groups neighbours that resolve to the same texture and issues one GL draw per
 * group. TextureFor supplies each group's GPU copy, uploading it on first use or when the
 * texture's version has changed, and stamps it with the current frame. EndFrame advances that
 * frame counter and deletes copies whose stamp is too old, so ageing depends on it being called
 * once per frame.
 */
#include "platform/render/QuadPainter.h"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/Font.h"
#include "platform/render/Gl.h"
#include "platform/render/GlState.h"
#include "platform/render/RenderPrograms.h"
#include "platform/render/Texture.h"

namespace platform {

namespace {

// Measured in EndFrame calls: a copy last used at frame 10 is kept up to frame 310 and deleted at
// 311.
constexpr uint64_t kTextureEvictAfterFrames = 300;

}  // namespace

struct QuadPainter::Vertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
};

QuadPainter::QuadPainter()
    : program_(LinkProgram(RenderProgram::Ui)),
      matrix_(program_.Uniform("uMatrix")),
      coverage_(program_.Uniform("uCoverage")) {
    // glUniform1i writes to the program in use, and the program keeps the value, so Draw need not
    // set the sampler again.
    program_.Use();
    glUniform1i(program_.Uniform("uTexture"), 0);
    glUseProgram(0);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // The vertex array remembers these offsets together with the buffer bound now; Draw binds the
    // buffer again only because glBufferData needs it.
    FloatAttribute(0, 3, sizeof(Vertex), offsetof(Vertex, position));
    FloatAttribute(1, 2, sizeof(Vertex), offsetof(Vertex, uv));
    FloatAttribute(2, 4, sizeof(Vertex), offsetof(Vertex, color));
    glBindVertexArray(0);

    const uint32_t white = 0xFFFFFFFFu;
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
    // GL's default minifying filter expects mipmaps; with only level 0 present the texture would
    // be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

QuadPainter::~QuadPainter() {
    for (auto& [id, texture] : textures_)
        glDeleteTextures(1, &texture.name);
    glDeleteTextures(1, &whiteTexture_);
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
}

int QuadPainter::Draw(const std::vector<UiQuad>& quads, const glm::mat4& matrix) {
    if (quads.empty())
        return 0;
    program_.Use();
    glUniformMatrix4fv(matrix_, 1, GL_FALSE, glm::value_ptr(matrix));
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto font = Font::Default();
    const Texture* atlas = font ? font->Atlas().get() : nullptr;
    // With no font, flat quads fall back to the one-texel white texture, where one point is as
    // good as another.
    const glm::vec2 solid = font ? font->SolidUv() : glm::vec2(0.5f);
    auto textureOf = [&](const UiQuad& quad) { return quad.texture ? quad.texture : atlas; };
    int drawCalls = 0;
    // With a font, quads textured A, flat, atlas, A make three draws: A, then flat and atlas
    // together, then A again, because joining the two A runs would change what overlaps what.
    for (size_t start = 0; start < quads.size();) {
        const Texture* texture = textureOf(quads[start]);
        vertices_.clear();
        size_t end = start;
        for (; end < quads.size() && textureOf(quads[end]) == texture; ++end) {
            const UiQuad& q = quads[end];
            glm::vec2 uv[4] = {q.uvMin, {q.uvMin.x, q.uvMax.y}, q.uvMax, {q.uvMax.x, q.uvMin.y}};
            if (!q.texture)
                std::fill(std::begin(uv), std::end(uv), solid);
            // Two triangles sharing the diagonal from corner 0 to corner 2, so a quad takes six
            // vertices and no index buffer.
            for (int corner : {0, 1, 2, 0, 2, 3}) {
                vertices_.push_back({glm::vec3(q.corners[corner], 0.0f), uv[corner], q.color});
            }
        }
        glBindTexture(GL_TEXTURE_2D, TextureFor(texture));
        glUniform1i(coverage_, texture && texture->Channels() == 1 ? 1 : 0);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                     vertices_.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
        ++drawCalls;
        start = end;
    }
    glBindVertexArray(0);
    return drawCalls;
}

void QuadPainter::EndFrame() {
    ++frame_;
    std::erase_if(textures_, [&](auto& entry) {
        if (frame_ - entry.second.lastUsedFrame <= kTextureEvictAfterFrames)
            return false;
        // The map holds only the GL name, so the texture has to be deleted before its entry goes.
        glDeleteTextures(1, &entry.second.name);
        return true;
    });
}

unsigned QuadPainter::TextureFor(const Texture* texture) {
    if (!texture)
        return whiteTexture_;
    // A new entry starts with name 0, which GL never hands out, so it marks a texture not yet
    // uploaded.
    GpuTexture& gpu = textures_[texture->Id()];
    gpu.lastUsedFrame = frame_;
    if (gpu.name && gpu.version == texture->Version())
        return gpu.name;
    if (!gpu.name)
        glGenTextures(1, &gpu.name);
    gpu.version = texture->Version();
    glBindTexture(GL_TEXTURE_2D, gpu.name);
    // Rows are tightly packed: a one-channel row 5 texels wide is 5 bytes, while the default
    // alignment of 4 would step 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Coverage (the font atlas) stays one channel; the shader reads it as white with that alpha, since
    // WebGL 2 has no texture swizzle.
    const bool coverage = texture->Channels() == 1;
    glTexImage2D(GL_TEXTURE_2D, 0, coverage ? GL_R8 : GL_RGBA8, texture->Width(), texture->Height(), 0,
                 coverage ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, texture->Pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return gpu.name;
}

}  // namespace platform
