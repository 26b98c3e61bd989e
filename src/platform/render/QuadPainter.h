#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <unordered_map>
#include <vector>

#include "platform/render/ShaderProgram.h"
#include "platform/ui/Graphic.h"

namespace platform {

class Texture;

// Draws UI quads (glyphs, images, flat panels) for the world's and the screen's UI passes, and keeps the
// GPU copies of their textures. Needs a current GL context for its whole life.
class QuadPainter {
public:
    QuadPainter();
    ~QuadPainter();
    QuadPainter(const QuadPainter&) = delete;
    QuadPainter& operator=(const QuadPainter&) = delete;

    // Draws the quads through matrix, in order so overlaps stay right, one draw per run of quads that share
    // a texture; flat quads use the font atlas's solid spot, so they join the text around them. Returns
    // the draw calls made.
    int Draw(const std::vector<UiQuad>& quads, const glm::mat4& matrix);
    // Forgets the GPU copies of textures nothing drew for a while (old icons, destroyed labels' atlases).
    void EndFrame();

private:
    struct Vertex;
    struct GpuTexture {
        unsigned name = 0;
        uint64_t version = 0;
        uint64_t lastUsedFrame = 0;
    };
    unsigned TextureFor(const Texture* texture);

    ShaderProgram program_;
    int matrix_ = -1;
    int coverage_ = -1;
    unsigned vao_ = 0;
    unsigned buffer_ = 0;
    unsigned whiteTexture_ = 0;
    std::unordered_map<uint64_t, GpuTexture> textures_;
    std::vector<Vertex> vertices_;  // scratch of one draw, kept for its capacity
    uint64_t frame_ = 0;
};

}  // namespace platform
