/*
 * Get serves textures from a cache and draws one only on a miss, from the shape, colour and letter
 * that LookFor chooses. Known names take their look from a fixed table, and other names get one
 * computed from their hash. The cache holds a shared pointer to each texture, so an icon stays
 * alive after its users have let go of it.
 */
#include "ui/IconLibrary.h"

#include <cctype>
#include <functional>
#include <map>
#include <mutex>

#include "platform/render/Icon.h"

namespace IconLibrary {

namespace {

// A null letter makes Get use the name's first character instead.
struct Look {
    platform::IconShape shape;
    glm::vec4 color;
    const char* letter;
};

// Built on the first call, so it does not depend on the order in which files initialise their
// statics.
const std::map<std::string, Look, std::less<>>& KnownLooks() {
    static const std::map<std::string, Look, std::less<>> looks = {
        {"coin", {platform::IconShape::Circle, {0.98f, 0.76f, 0.16f, 1}, "$"}},
        {"money", {platform::IconShape::Circle, {0.98f, 0.76f, 0.16f, 1}, "$"}},
        {"tile", {platform::IconShape::Diamond, {0.45f, 0.78f, 0.36f, 1}, "#"}},
        {"level", {platform::IconShape::Hexagon, {0.36f, 0.56f, 0.95f, 1}, "★"}},
        {"hunting", {platform::IconShape::Hexagon, {0.93f, 0.42f, 0.30f, 1}, "◎"}},
        {"creature", {platform::IconShape::Circle, {0.55f, 0.42f, 0.86f, 1}, "🐱"}},
        {"boots", {platform::IconShape::RoundedSquare, {0.25f, 0.72f, 0.90f, 1}, "»"}},
        {"walking_speed", {platform::IconShape::RoundedSquare, {0.25f, 0.72f, 0.90f, 1}, "»"}},
        {"hunting_level", {platform::IconShape::RoundedSquare, {0.93f, 0.42f, 0.30f, 1}, "◎"}},
        {"catching_capacity", {platform::IconShape::RoundedSquare, {0.55f, 0.42f, 0.86f, 1}, "+"}},
        {"catching_efficiency", {platform::IconShape::RoundedSquare, {0.40f, 0.78f, 0.40f, 1}, "⚡"}},
        {"arrow", {platform::IconShape::Diamond, {1.0f, 0.8f, 0.15f, 1}, "▶"}},
        {"lock", {platform::IconShape::RoundedSquare, {0.55f, 0.55f, 0.60f, 1}, "×"}},
    };
    return looks;
}

Look LookFor(const std::string& name) {
    const auto& looks = KnownLooks();
    if (const auto found = looks.find(name); found != looks.end())
        return found->second;
    // A steady colour per name, bright enough for a white letter.
    const size_t hash = std::hash<std::string>{}(name);
    // The hue runs from 0 to just under 6, one unit per 60 degrees. A remainder of 120 gives 2,
    // which the next step turns into pure green (0, 1, 0).
    const float hue = static_cast<float>(hash % 360) / 60.0f;
    const glm::vec3 rgb =
        glm::clamp(glm::abs(glm::mod(hue + glm::vec3(0, 4, 2), 6.0f) - 3.0f) - 1.0f, 0.0f, 1.0f);
    // Mixing in 30% of a dark grey keeps each channel between 0.105 and 0.805, so pure green
    // becomes (0.105, 0.805, 0.105).
    return {platform::IconShape::RoundedSquare, glm::vec4(glm::mix(glm::vec3(0.35f), rgb, 0.7f), 1), nullptr};
}

}  // namespace

std::shared_ptr<platform::Texture> Get(const std::string& name) {
    static std::mutex lock;
    static std::map<std::string, std::shared_ptr<platform::Texture>, std::less<>> drawn;
    // Held while drawing too, so two threads asking for the same new name draw it once and share
    // the result.
    std::lock_guard guard(lock);
    if (const auto found = drawn.find(name); found != drawn.end())
        return found->second;
    const Look look = LookFor(name);
    std::string letter = look.letter ? look.letter : std::string();
    // The cast to unsigned char is needed because toupper is undefined for negative values. "gem"
    // gets "G"; an empty name keeps an empty letter.
    if (letter.empty() && !name.empty())
        letter = std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(name.front()))));
    auto texture = platform::MakeIcon(look.shape, look.color, letter);
    drawn.emplace(name, texture);
    return texture;
}

}  // namespace IconLibrary
