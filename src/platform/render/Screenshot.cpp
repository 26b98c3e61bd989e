/*
 * Moves pictures between the framebuffer, memory and PNG files. GL hands rows over from the bottom
 * while PixelImage stores them from the top, so reading the framebuffer reverses them, and At
 * reverses y again for callers who count from the bottom.
 */
#include "platform/render/Screenshot.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>

#include "platform/render/Gl.h"

namespace platform {

glm::u8vec4 PixelImage::At(int x, int y) const {
    // Points outside the picture read as transparent black, which also covers an empty image.
    if (x < 0 || y < 0 || x >= width || y >= height)
        return glm::u8vec4(0);
    // In a picture 720 high, y = 0 is stored row 719 and y = 719 is row 0. Widening to size_t
    // first keeps the product out of int range limits.
    const size_t index = (static_cast<size_t>(height - 1 - y) * width + x) * 4;
    return {rgba[index], rgba[index + 1], rgba[index + 2], rgba[index + 3]};
}

PixelImage ReadFramebuffer(glm::ivec2 size) {
    PixelImage image{size.x, size.y, std::vector<uint8_t>(static_cast<size_t>(size.x) * size.y * 4)};
    std::vector<uint8_t> bottomUp(image.rgba.size());
    // Rows must arrive without padding, since the copy below steps by exactly width * 4 bytes. The
    // setting stays in the GL context afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    const size_t row = static_cast<size_t>(size.x) * 4;
    for (int y = 0; y < size.y; ++y) {
        // With three rows, row 0 lands in row 2, row 1 stays and row 2 lands in row 0.
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * y), row,
                    image.rgba.begin() + static_cast<std::ptrdiff_t>(row * (size.y - 1 - y)));
    }
    // The window's alpha is meaningless in a picture; make it opaque.
    for (size_t i = 3; i < image.rgba.size(); i += 4)
        image.rgba[i] = 255;
    return image;
}

bool WritePng(const std::filesystem::path& file, const PixelImage& image, std::string& error) {
    std::error_code code;
    // A bare file name has no folder to create, and then code stays clear. A folder that already
    // exists is no error either.
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), code);
    if (code) {
        error = "cannot create " + file.parent_path().string() + ": " + code.message();
        return false;
    }
    if (!stbi_write_png(file.string().c_str(), image.width, image.height, 4, image.rgba.data(),
                        image.width * 4)) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

bool ReadPng(const std::filesystem::path& file, PixelImage& image, std::string& error) {
    int width = 0, height = 0, channels = 0;
    // Asking for 4 channels makes stb expand grey or RGB files to RGBA, so the size below holds
    // whatever the file's own channel count is.
    stbi_uc* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        error = "cannot read " + file.string() + ": " + stbi_failure_reason();
        return false;
    }
    // Reached only once decoding has succeeded, so a failed read leaves the caller's image as it
    // was.
    image.width = width;
    image.height = height;
    image.rgba.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return true;
}

}  // namespace platform
