#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace platform {

// RGBA pixels, top row first, as image files store them.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // The pixel at (x, y) with y counted from the bottom, like screen points.
    glm::u8vec4 At(int x, int y) const;
};

// Reads the bound framebuffer (needs a current GL context).
PixelImage ReadFramebuffer(glm::ivec2 size);
// Writes a PNG, creating the folder; false with a message on failure.
bool WritePng(const std::filesystem::path& file, const PixelImage& image, std::string& error);
// Reads a PNG back as RGBA, rows from the top; false with a message on failure.
bool ReadPng(const std::filesystem::path& file, PixelImage& image, std::string& error);

}  // namespace platform
