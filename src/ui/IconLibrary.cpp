/*
 * Turns an icon name into a texture, drawing it on first request and keeping it for later ones.
 * Get tries three sources in order: a picture from the table of known looks, the drawing of a
 * species with that name, and last a single letter on a coloured shape. LookFor supplies shape and
 * colour for any name, deriving a colour from the name when the table has no entry. Pictures are
 * lists of strokes whose coordinates lie roughly between -1 and 1 around the centre.
 */
#include "ui/IconLibrary.h"

#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include "creatures/SpeciesIcon.h"
#include "platform/render/Icon.h"

namespace IconLibrary {

namespace {

using platform::IconStroke;
using Picture = std::vector<IconStroke>;

// A picture takes precedence over the letter. A null letter makes Get fall back to the first
// character of the name.
struct Look {
    platform::IconShape shape;
    glm::vec4 color;
    const char* letter;
    Picture (*picture)() = nullptr;
};

constexpr glm::vec4 kWood{0.62f, 0.4f, 0.2f, 1};
constexpr glm::vec4 kLight{0.97f, 0.97f, 0.95f, 1};
constexpr glm::vec4 kDark{0.18f, 0.18f, 0.22f, 1};

// The hunting level: a drawn bow with its arrow.
Picture Bow() {
    // The arc's ends have to meet the string: from centre x 0.38 with radius 0.74, 118 degrees
    // lands at about (0.03, 0.65) and 242 degrees at its mirror below. Changing the radius or the
    // angles means moving the string's ends as well.
    return {
        IconStroke::Arc({0.38f, 0}, 0.74f, 0.13f, 118.0f, 242.0f, kWood),
        IconStroke::Segment({0.03f, 0.65f}, {0.03f, -0.65f}, 0.04f, kLight).Plain(),
        IconStroke::Triangle({-0.62f, 0}, {-0.8f, 0.16f}, {-0.5f, 0.02f}, kLight),
        IconStroke::Triangle({-0.62f, 0}, {-0.8f, -0.16f}, {-0.5f, -0.02f}, kLight),
        IconStroke::Segment({-0.66f, 0}, {0.56f, 0}, 0.07f, kLight),
        IconStroke::Triangle({0.52f, 0.15f}, {0.52f, -0.15f}, {0.84f, 0}, kLight),
    };
}

// The catching capacity: a hoop net on a handle, its bag hanging below the hoop.
Picture Net() {
    const glm::vec2 hoop(0.02f, 0.3f);
    constexpr float kRadius = 0.46f;
    const glm::vec4 mesh(kLight.r, kLight.g, kLight.b, 0.8f);
    const glm::vec2 tip(-0.52f, -0.72f);
    Picture picture{
        IconStroke::Triangle(hoop + glm::vec2(-kRadius, 0), hoop + glm::vec2(0.3f, -0.35f), tip,
                             {kLight.r, kLight.g, kLight.b, 0.45f}),
        IconStroke::Segment({0.3f, -0.02f}, {0.8f, -0.8f}, 0.14f, kWood),
    };
    // The bag's cords run from the rim down to its tip; the hoop's mesh crosses it.
    for (float degrees : {180.0f, 215.0f, 250.0f, 285.0f}) {
        // At 180 degrees the cord starts at the rim's leftmost point, (0.02 - 0.46, 0.3) = (-0.44,
        // 0.3). All cords end in the same tip, which is also the last corner of the bag's
        // triangle.
        const float a = glm::radians(degrees);
        picture.push_back(
            IconStroke::Segment(hoop + kRadius * glm::vec2(std::cos(a), std::sin(a)), tip, 0.04f, mesh)
                .Plain());
    }
    for (float offset : {-0.3f, -0.1f, 0.1f, 0.3f}) {
        // Half the length of the chord at this distance from the hoop's centre, so the mesh ends
        // exactly on the rim: for 0.3 it is about 0.35, for 0.1 about 0.45. Offsets must stay
        // within kRadius, or the root is taken of a negative number.
        const float half = std::sqrt(kRadius * kRadius - offset * offset);
        picture.push_back(
            IconStroke::Segment(hoop + glm::vec2(offset, -half), hoop + glm::vec2(offset, half), 0.035f, mesh)
                .Plain());
        picture.push_back(
            IconStroke::Segment(hoop + glm::vec2(-half, offset), hoop + glm::vec2(half, offset), 0.035f, mesh)
                .Plain());
    }
    picture.push_back(IconStroke::Ring(hoop, kRadius, 0.11f, kLight));
    return picture;
}

// The catching speed: a clock face.
Picture Clock() {
    Picture picture{
        IconStroke::Segment({-0.5f, 0.62f}, {-0.3f, 0.78f}, 0.16f, kLight),
        IconStroke::Segment({0.5f, 0.62f}, {0.3f, 0.78f}, 0.16f, kLight),
        IconStroke::Disc({0, -0.04f}, 0.7f, kLight),
    };
    for (int hour = 0; hour < 12; ++hour) {
        const float a = glm::radians(30.0f * static_cast<float>(hour));
        const glm::vec2 out(std::cos(a), std::sin(a));
        // Every third mark is longer: it runs from 0.44 to 0.6, the others from 0.52 to 0.6. The
        // outer end stays inside the face's radius of 0.7.
        const float inner = hour % 3 == 0 ? 0.44f : 0.52f;
        picture.push_back(IconStroke::Segment(glm::vec2(0, -0.04f) + out * inner,
                                              glm::vec2(0, -0.04f) + out * 0.6f, 0.05f, kDark)
                              .Plain());
    }
    // The marks, both hands and the hub share the face's centre at y = -0.04, so moving the face
    // means changing them all.
    picture.push_back(IconStroke::Segment({0, -0.04f}, {0, 0.4f}, 0.08f, kDark).Plain());
    picture.push_back(IconStroke::Segment({0, -0.04f}, {0.3f, -0.2f}, 0.08f, kDark).Plain());
    picture.push_back(IconStroke::Disc({0, -0.04f}, 0.08f, {0.9f, 0.25f, 0.2f, 1}).Plain());
    return picture;
}

// A spark of a purchase's burst: a gold star on nothing.
Picture Spark() {
    // Borrows the strokes from the species drawings; the table entry that uses this has a backdrop
    // with zero alpha.
    return SpeciesPicture("special", glm::vec4(1.0f));
}

// The walking speed: a boot with speed lines.
Picture Boots() {
    const glm::vec4 leather(0.78f, 0.36f, 0.22f, 1);
    return {
        IconStroke::Segment({-0.86f, 0.3f}, {-0.52f, 0.3f}, 0.07f, kLight).Plain(),
        IconStroke::Segment({-0.92f, 0.0f}, {-0.52f, 0.0f}, 0.07f, kLight).Plain(),
        IconStroke::Segment({-0.86f, -0.3f}, {-0.56f, -0.3f}, 0.07f, kLight).Plain(),
        IconStroke::Box({-0.05f, 0.18f}, {0.26f, 0.46f}, 0.08f, leather),
        IconStroke::Box({0.14f, -0.32f}, {0.46f, 0.18f}, 0.16f, leather),
        IconStroke::Box({-0.05f, 0.56f}, {0.3f, 0.1f}, 0.05f, {0.6f, 0.26f, 0.16f, 1}),
        IconStroke::Box({0.14f, -0.52f}, {0.48f, 0.06f}, 0.04f, kDark),
    };
}

const std::map<std::string, Look, std::less<>>& KnownLooks() {
    // Built on the first call and unchanged after that, so the returned reference stays valid.
    // Some looks are entered under two names, such as "coin" and "money", and both copies need the
    // same edit.
    static const std::map<std::string, Look, std::less<>> looks = {
        {"coin", {platform::IconShape::Circle, {0.98f, 0.76f, 0.16f, 1}, "$"}},
        {"money", {platform::IconShape::Circle, {0.98f, 0.76f, 0.16f, 1}, "$"}},
        {"tile", {platform::IconShape::Diamond, {0.45f, 0.78f, 0.36f, 1}, "#"}},
        {"level", {platform::IconShape::Hexagon, {0.36f, 0.56f, 0.95f, 1}, "★"}},
        {"hunting", {platform::IconShape::Hexagon, {0.93f, 0.42f, 0.30f, 1}, "◎"}},
        {"creature", {platform::IconShape::Circle, {0.55f, 0.42f, 0.86f, 1}, "🐱"}},
        {"boots", {platform::IconShape::RoundedSquare, {0.25f, 0.72f, 0.90f, 1}, nullptr, Boots}},
        {"walking_speed", {platform::IconShape::RoundedSquare, {0.25f, 0.72f, 0.90f, 1}, nullptr, Boots}},
        {"bow", {platform::IconShape::RoundedSquare, {0.93f, 0.42f, 0.30f, 1}, nullptr, Bow}},
        {"hunting_level", {platform::IconShape::RoundedSquare, {0.93f, 0.42f, 0.30f, 1}, nullptr, Bow}},
        {"net", {platform::IconShape::RoundedSquare, {0.55f, 0.42f, 0.86f, 1}, nullptr, Net}},
        {"catching_capacity", {platform::IconShape::RoundedSquare, {0.55f, 0.42f, 0.86f, 1}, nullptr, Net}},
        {"clock", {platform::IconShape::RoundedSquare, {0.40f, 0.78f, 0.40f, 1}, nullptr, Clock}},
        {"catching_efficiency",
         {platform::IconShape::RoundedSquare, {0.40f, 0.78f, 0.40f, 1}, nullptr, Clock}},
        {"spark", {platform::IconShape::Circle, {1, 1, 1, 0}, nullptr, Spark}},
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
    // Scales the remainder from 0 to 359 onto a colour wheel of six sectors, so the hue lies from
    // 0 to just under 6.
    const float hue = static_cast<float>(hash % 360) / 60.0f;
    // Converts the hue to full-strength red, green and blue. A remainder of 120 gives hue 2 and
    // (0, 1, 0), pure green; mixing in 30 percent of the 0.35 grey below makes it about (0.105,
    // 0.805, 0.105), so no channel reaches either extreme.
    const glm::vec3 rgb =
        glm::clamp(glm::abs(glm::mod(hue + glm::vec3(0, 4, 2), 6.0f) - 3.0f) - 1.0f, 0.0f, 1.0f);
    return {platform::IconShape::RoundedSquare, glm::vec4(glm::mix(glm::vec3(0.35f), rgb, 0.7f), 1), nullptr};
}

}  // namespace

bool HasPicture(const std::string& name) {
    // True for names that Get draws as a picture rather than a letter. It makes the same two
    // checks as Get but draws no texture and leaves the cache alone.
    return LookFor(name).picture || !SpeciesPicture(name, glm::vec4(1.0f)).empty();
}

std::shared_ptr<platform::Texture> Get(const std::string& name) {
    static std::mutex lock;
    static std::map<std::string, std::shared_ptr<platform::Texture>, std::less<>> drawn;
    // Held through the drawing as well, so two threads asking for the same new name draw it once
    // and share the result. Nothing here removes entries, so each texture stays alive in the map.
    std::lock_guard guard(lock);
    if (const auto found = drawn.find(name); found != drawn.end())
        return found->second;
    const Look look = LookFor(name);
    if (look.picture) {
        auto texture = platform::MakePictureIcon(look.shape, look.color, look.picture());
        drawn.emplace(name, texture);
        return texture;
    }
    // A species' name draws the animal, as its signs in the world do; its colour comes from the name
    // here, since a notice knows only the name.
    if (Picture animal = SpeciesPicture(name, look.color); !animal.empty()) {
        auto texture =
            platform::MakePictureIcon(platform::IconShape::Circle, SpeciesBackground(look.color), animal);
        drawn.emplace(name, texture);
        return texture;
    }
    // std::string cannot be built from a null pointer, hence the test. When the look has no
    // letter, "apple" gives "A"; an empty name leaves the shape blank. The cast to unsigned char
    // is needed because toupper is undefined for negative values.
    std::string letter = look.letter ? look.letter : std::string();
    if (letter.empty() && !name.empty())
        letter = std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(name.front()))));
    auto texture = platform::MakeIcon(look.shape, look.color, letter);
    drawn.emplace(name, texture);
    return texture;
}

}  // namespace IconLibrary
