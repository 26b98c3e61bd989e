/*
 * Paints a padlock texture from signed distances: for each pixel, RoundedBox and Shackle tell how
 * far it lies from the body and the shackle, negative inside, and LockCoverage turns that into a
 * soft-edged share of colour. DrawLock layers the parts over dark ink. LockIcon runs it on the
 * first call and hands out the same texture afterwards.
 */
#include "creatures/LockIcon.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/Texture.h"

namespace {

constexpr int kLockPixels = 128;
constexpr glm::vec3 kLockGold{1.0f, 0.78f, 0.22f};
constexpr glm::vec3 kSteel{0.8f, 0.83f, 0.88f};
constexpr glm::vec3 kPadlockInk{0.16f, 0.12f, 0.1f};
// In units of the icon's half size, y up, centred.
constexpr glm::vec2 kBodyCentre{0.0f, -2.0f * kLockIconBodyDrop};
constexpr glm::vec2 kBodyHalf{0.7f, 0.5f};
constexpr float kBodyCorner = 0.18f;
constexpr glm::vec2 kShackleCentre{0.0f, 0.3f};
constexpr float kShackleRadius = 0.42f;
constexpr float kShackleHalfWidth = 0.11f;
constexpr float kOutline = 0.09f;

float RoundedBox(glm::vec2 p, glm::vec2 half, float corner) {
    const glm::vec2 q = glm::abs(p) - (half - glm::vec2(corner));
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - corner;
}

// An upside-down U: the top half of a ring and two straight legs down into the body.
float Shackle(glm::vec2 p) {
    const glm::vec2 q = p - kShackleCentre;
    // The legs end at the height of the body's centre, where the body covers them; 1 is far enough
    // out to get neither steel nor outline.
    if (q.y < 0 && p.y < kBodyCentre.y)
        return 1.0f;
    const float line = q.y >= 0 ? glm::length(q) : std::abs(q.x);
    return std::abs(line - kShackleRadius) - kShackleHalfWidth;
}

// Half covered on the border itself, full from half a pixel inside, none from half a pixel
// outside.
float LockCoverage(float distance, float pixel) {
    return glm::clamp(0.5f - distance / pixel, 0.0f, 1.0f);
}

std::shared_ptr<platform::Texture> DrawLock() {
    auto texture = std::make_shared<platform::Texture>(kLockPixels, kLockPixels, 4);
    std::vector<uint8_t>& out = texture->EditPixels();
    const float pixel = 2.0f / kLockPixels;
    for (int y = 0; y < kLockPixels; ++y) {
        for (int x = 0; x < kLockPixels; ++x) {
            // Texture rows run bottom-up, so y grows upwards as p.y does.
            const glm::vec2 p((static_cast<float>(x) + 0.5f) * pixel - 1.0f,
                              (static_cast<float>(y) + 0.5f) * pixel - 1.0f);
            const float body = RoundedBox(p - kBodyCentre, kBodyHalf, kBodyCorner);
            const float shackle = Shackle(p);
            const float shape = std::min(body, shackle);
            // Taking the outline off the distance grows the joined shape by that much; the result
            // becomes the alpha.
            const float outline = LockCoverage(shape - kOutline, pixel);
            // A lighter top half on the body for a little depth.
            const glm::vec3 gold = kLockGold * (p.y > kBodyCentre.y ? 1.0f : 0.88f);
            glm::vec3 rgb = kPadlockInk;
            rgb = glm::mix(rgb, kSteel, LockCoverage(shackle, pixel));
            // The body is mixed in after the steel so that it hides the shackle's legs.
            rgb = glm::mix(rgb, glm::min(gold, glm::vec3(1.0f)), LockCoverage(body, pixel));
            const size_t i = (static_cast<size_t>(y) * kLockPixels + x) * 4;
            for (int k = 0; k < 3; ++k)
                out[i + k] = static_cast<uint8_t>(std::lround(glm::clamp(rgb[k], 0.0f, 1.0f) * 255.0f));
            out[i + 3] = static_cast<uint8_t>(std::lround(outline * 255.0f));
        }
    }
    return texture;
}

}  // namespace

const std::shared_ptr<platform::Texture>& LockIcon() {
    static const std::shared_ptr<platform::Texture> lock = DrawLock();
    return lock;
}
