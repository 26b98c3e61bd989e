#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// Pixels on the CPU (rows bottom-up, 1 channel of coverage or 4 of RGBA). The renderer uploads a texture
// on first use and again after its version changes; without a window it stays a plain image.
class Texture {
public:
    Texture(int width, int height, int channels);

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Channels() const { return channels_; }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    // Write access; bumps the version so the GPU copy is refreshed.
    std::vector<uint8_t>& EditPixels();
    uint64_t Version() const { return version_; }
    // A process-wide id the renderer keys its uploads by (addresses get reused).
    uint64_t Id() const { return id_; }

    // RGBA of the pixel at (x, y), y counted from the bottom row.
    uint32_t PixelRGBA(int x, int y) const;

private:
    int width_;
    int height_;
    int channels_;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
    uint64_t id_;
};

}  // namespace platform
