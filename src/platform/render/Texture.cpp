/*
 * Keeps an image in CPU memory: the size is fixed and the pixels zeroed at construction, each
 * request for write access raises the version, and single pixels read back as packed RGBA for
 * either channel count.
 */
#include "platform/render/Texture.h"

#include <algorithm>

namespace platform {

namespace {
uint64_t nextId = 1;
}

Texture::Texture(int width, int height, int channels)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      channels_(channels == 1 ? 1 : 4),
      pixels_(static_cast<size_t>(width_) * height_ * channels_, 0),
      id_(nextId++) {}

std::vector<uint8_t>& Texture::EditPixels() {
    // The bump happens at the call, so later writes through a kept reference raise nothing.
    ++version_;
    return pixels_;
}

uint32_t Texture::PixelRGBA(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0;
    // In a 4-wide RGBA image, (2, 1) starts at byte (1 * 4 + 2) * 4 = 24.
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * channels_];
    if (channels_ == 1)
        return 0xFFFFFF00u | p[0];
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

}  // namespace platform
