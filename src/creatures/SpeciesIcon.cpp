/*
 * Draws the round icon of a creature species out of simple strokes. SpeciesIcon takes a colour and
 * a picture name from the creature's data and looks them up in its cache; on a miss SpeciesPicture
 * finds the painter of that name in Painters and lets it fill a list of strokes, which becomes a
 * texture on a pale background. A name with no painter gives an empty list, and the icon then
 * shows a letter. Painters work in coordinates centred on the icon, y up, and list first what lies
 * behind.
 */
#include "creatures/SpeciesIcon.h"

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <string>
#include <tuple>

#include "creatures/CreatureData.h"
#include "platform/render/Icon.h"

namespace {

using platform::IconStroke;
using Picture = std::vector<IconStroke>;

constexpr glm::vec4 kInk{0.12f, 0.11f, 0.13f, 1};
constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kRed{0.9f, 0.18f, 0.16f, 1};
constexpr glm::vec4 kBeak{1.0f, 0.62f, 0.12f, 1};
constexpr glm::vec4 kGold{1.0f, 0.8f, 0.2f, 1};

// Scales the colour but not the alpha, and does not clamp. Factors under 1 darken; the one above
// it, 1.6 on the ink in Beetle, stays well within range at 0.13 * 1.6 = 0.208.
glm::vec4 Shade(glm::vec4 color, float by) {
    return {glm::vec3(color) * by, color.a};
}

glm::vec2 Mirror(glm::vec2 p) {
    return {-p.x, p.y};
}

// The pupil has half the radius of the white and sits 0.01 to the left; pushed first, it would
// vanish under the white.
void Eye(Picture& picture, glm::vec2 at, float size = 0.09f) {
    picture.push_back(IconStroke::Disc(at, size, kWhite));
    picture.push_back(IconStroke::Disc(at + glm::vec2(-0.01f, 0), size * 0.5f, kInk).Plain());
}

void Beetle(Picture& p, glm::vec4 c) {
    // Just the left legs are written down; Mirror flips the sign of x for the right ones, so
    // (-0.7, 0.36) gets its twin at (0.7, 0.36).
    for (const auto& [from, to] : {std::pair{glm::vec2(-0.32f, 0.18f), glm::vec2(-0.7f, 0.36f)},
                                   std::pair{glm::vec2(-0.38f, -0.08f), glm::vec2(-0.76f, -0.08f)},
                                   std::pair{glm::vec2(-0.32f, -0.34f), glm::vec2(-0.66f, -0.56f)}}) {
        p.push_back(IconStroke::Segment(from, to, 0.08f, kInk));
        p.push_back(IconStroke::Segment(Mirror(from), Mirror(to), 0.08f, kInk));
    }
    p.push_back(IconStroke::Segment({-0.08f, 0.6f}, {-0.3f, 0.86f}, 0.06f, kInk));
    p.push_back(IconStroke::Segment({0.08f, 0.6f}, {0.3f, 0.86f}, 0.06f, kInk));
    p.push_back(IconStroke::Disc({0, 0.48f}, 0.24f, Shade(kInk, 1.6f)));
    p.push_back(IconStroke::Ellipse({0, -0.12f}, {0.46f, 0.54f}, c));
    p.push_back(IconStroke::Segment({0, 0.38f}, {0, -0.62f}, 0.05f, Shade(c, 0.45f)).Plain());
    p.push_back(IconStroke::Disc({-0.2f, 0.05f}, 0.08f, Shade(c, 0.6f)).Plain());
    p.push_back(IconStroke::Disc({0.22f, -0.28f}, 0.08f, Shade(c, 0.6f)).Plain());
}

void Elephant(Picture& p, glm::vec4 c) {
    const glm::vec4 ear = glm::mix(c, glm::vec4(0.95f, 0.7f, 0.75f, 1), 0.35f);
    p.push_back(IconStroke::Ellipse({-0.5f, 0.18f}, {0.34f, 0.42f}, ear));
    p.push_back(IconStroke::Ellipse({0.5f, 0.18f}, {0.34f, 0.42f}, ear));
    p.push_back(IconStroke::Disc({0, 0.12f}, 0.44f, c));
    p.push_back(IconStroke::Segment({0, -0.05f}, {0, -0.55f}, 0.2f, c));
    p.push_back(IconStroke::Segment({0, -0.58f}, {0.22f, -0.74f}, 0.17f, c));
    // Runs over the upper trunk once more, from inside the head to just past the bend at -0.58,
    // which hides the seams between the pieces.
    p.push_back(IconStroke::Segment({0, -0.1f}, {0, -0.6f}, 0.2f, c).Plain());
    Eye(p, {-0.18f, 0.24f});
    Eye(p, {0.18f, 0.24f});
}

void Bat(Picture& p, glm::vec4 c) {
    const glm::vec4 wing = Shade(c, 0.8f);
    // The inner corners of wings and ears, such as (-0.15, 0.15) and (-0.04, 0.34), lie within the
    // body ellipse, which is pushed after them and covers them.
    p.push_back(IconStroke::Triangle({-0.15f, 0.15f}, {-0.92f, 0.42f}, {-0.3f, -0.38f}, wing));
    p.push_back(IconStroke::Triangle({0.15f, 0.15f}, {0.92f, 0.42f}, {0.3f, -0.38f}, wing));
    p.push_back(IconStroke::Triangle({-0.3f, 0.22f}, {-0.04f, 0.34f}, {-0.26f, 0.7f}, c));
    p.push_back(IconStroke::Triangle({0.3f, 0.22f}, {0.04f, 0.34f}, {0.26f, 0.7f}, c));
    p.push_back(IconStroke::Ellipse({0, -0.02f}, {0.3f, 0.44f}, c));
    Eye(p, {-0.11f, 0.18f}, 0.08f);
    Eye(p, {0.11f, 0.18f}, 0.08f);
    p.push_back(IconStroke::Triangle({-0.09f, -0.02f}, {-0.02f, -0.02f}, {-0.055f, -0.12f}, kWhite).Plain());
    p.push_back(IconStroke::Triangle({0.09f, -0.02f}, {0.02f, -0.02f}, {0.055f, -0.12f}, kWhite).Plain());
}

void Scorpion(Picture& p, glm::vec4 c) {
    for (float x : {-0.2f, 0.05f, 0.3f}) {
        p.push_back(IconStroke::Segment({x, -0.3f}, {x - 0.12f, -0.62f}, 0.07f, Shade(c, 0.7f)));
    }
    p.push_back(IconStroke::Arc({0.34f, 0.1f}, 0.36f, 0.17f, -70.0f, 165.0f, c));
    p.push_back(IconStroke::Triangle({-0.08f, 0.26f}, {0.1f, 0.3f}, {-0.02f, 0.04f}, Shade(c, 0.55f)));
    p.push_back(IconStroke::Segment({-0.36f, -0.16f}, {-0.62f, 0.14f}, 0.11f, c));
    p.push_back(IconStroke::Arc({-0.64f, 0.3f}, 0.16f, 0.1f, -40.0f, 230.0f, c));
    p.push_back(IconStroke::Ellipse({0.0f, -0.24f}, {0.46f, 0.24f}, c));
    Eye(p, {-0.3f, -0.14f}, 0.07f);
}

void Hedgehog(Picture& p, glm::vec4 c) {
    const glm::vec2 centre(0.08f, -0.18f);
    const glm::vec2 radii(0.6f, 0.4f);
    // Eight spines, from 20 to 160 degrees; whole steps of 20 are exact in a float, so the last
    // one is not lost to rounding.
    for (float degrees = 20.0f; degrees <= 160.0f; degrees += 20.0f) {
        const float a = glm::radians(degrees);
        const glm::vec2 out(std::cos(a), std::sin(a));
        const glm::vec2 tangent(-out.y, out.x);
        // The base lies 85% of the way to the rim, under the body pushed later. A spine straight
        // up would have its base at -0.18 + 0.4 * 0.85 = 0.16 and its tip at -0.18 + 0.4 + 0.3 =
        // 0.52.
        const glm::vec2 base = centre + radii * out * 0.85f;
        p.push_back(IconStroke::Triangle(base + tangent * 0.13f, base - tangent * 0.13f,
                                         centre + radii * out + out * 0.3f, Shade(c, 0.7f)));
    }
    p.push_back(IconStroke::Ellipse(centre, radii, c));
    p.push_back(IconStroke::Ellipse({-0.46f, -0.26f}, {0.26f, 0.19f}, glm::vec4(0.93f, 0.78f, 0.58f, 1)));
    p.push_back(IconStroke::Disc({-0.72f, -0.26f}, 0.08f, kInk));
    Eye(p, {-0.42f, -0.14f}, 0.07f);
}

void Snail(Picture& p, glm::vec4 c, bool spiked) {
    const glm::vec4 body(0.86f, 0.76f, 0.62f, 1);
    p.push_back(IconStroke::Segment({-0.52f, -0.42f}, {-0.7f, 0.02f}, 0.06f, body));
    p.push_back(IconStroke::Segment({-0.42f, -0.42f}, {-0.46f, 0.06f}, 0.06f, body));
    p.push_back(IconStroke::Disc({-0.7f, 0.04f}, 0.07f, kInk));
    p.push_back(IconStroke::Disc({-0.46f, 0.08f}, 0.07f, kInk));
    p.push_back(IconStroke::Box({0, -0.52f}, {0.76f, 0.14f}, 0.14f, body));
    const glm::vec2 shell(0.12f, -0.02f);
    if (spiked) {
        // Ten spikes, 36 degrees apart and turned by 10. Their base corners lie about 0.44 from
        // the shell's centre, inside its radius of 0.48, so the disc pushed next hides them and
        // 0.24 of each spike sticks out.
        for (float degrees = 0.0f; degrees < 360.0f; degrees += 36.0f) {
            const float a = glm::radians(degrees + 10.0f);
            const glm::vec2 out(std::cos(a), std::sin(a));
            const glm::vec2 tangent(-out.y, out.x);
            p.push_back(IconStroke::Triangle(shell + out * 0.42f + tangent * 0.12f,
                                             shell + out * 0.42f - tangent * 0.12f, shell + out * 0.72f,
                                             glm::vec4(0.55f, 0.36f, 0.2f, 1)));
        }
    }
    p.push_back(IconStroke::Disc(shell, 0.48f, c));
    p.push_back(IconStroke::Arc(shell, 0.32f, 0.07f, 20.0f, 330.0f, Shade(c, 0.6f)).Plain());
    p.push_back(IconStroke::Arc(shell + glm::vec2(0.05f, 0.02f), 0.15f, 0.07f, -40.0f, 250.0f, Shade(c, 0.6f))
                    .Plain());
}

void Snake(Picture& p, glm::vec4 c, bool combed) {
    constexpr int kLinks = 7;
    p.push_back(IconStroke::Segment({-0.78f, -0.12f}, {-0.94f, -0.2f}, 0.05f, kRed));
    for (int i = 0; i < kLinks; ++i) {
        // t runs from 0 at the tail to 1 at the head, while the sine makes one full wave. The
        // middle link, i = 3, has t = 0.5 and lands at (0, -0.06) with radius 0.17; the last lands
        // at (-0.66, -0.06), right where the head disc goes.
        const float t = static_cast<float>(i) / (kLinks - 1);
        const glm::vec2 at(0.66f - 1.32f * t, 0.32f * std::sin(t * 2.0f * std::numbers::pi_v<float>) - 0.06f);
        p.push_back(IconStroke::Disc(at, 0.13f + 0.08f * t, i % 2 ? c : Shade(c, 0.85f)));
    }
    if (combed) {
        p.push_back(IconStroke::Disc({-0.72f, 0.2f}, 0.09f, kRed));
        p.push_back(IconStroke::Disc({-0.56f, 0.22f}, 0.1f, kRed));
    }
    p.push_back(IconStroke::Disc({-0.66f, -0.06f}, 0.22f, c).Plain());
    Eye(p, {-0.68f, 0.02f}, 0.08f);
}

void Chicken(Picture& p, glm::vec4 c) {
    p.push_back(IconStroke::Segment({0.0f, -0.55f}, {-0.05f, -0.8f}, 0.07f, kBeak));
    p.push_back(IconStroke::Segment({0.2f, -0.55f}, {0.22f, -0.8f}, 0.07f, kBeak));
    p.push_back(IconStroke::Triangle({0.4f, -0.05f}, {0.85f, 0.35f}, {0.6f, -0.4f}, Shade(c, 0.88f)));
    p.push_back(IconStroke::Disc({0.1f, -0.2f}, 0.45f, c));
    p.push_back(IconStroke::Disc({-0.26f, 0.62f}, 0.11f, kRed));
    p.push_back(IconStroke::Disc({-0.08f, 0.66f}, 0.12f, kRed));
    p.push_back(IconStroke::Disc({0.08f, 0.58f}, 0.1f, kRed));
    p.push_back(IconStroke::Disc({-0.12f, 0.28f}, 0.3f, c));
    // A second disc in the body colour goes over the meeting of head and body, so that they read
    // as one.
    p.push_back(IconStroke::Disc({-0.1f, -0.2f}, 0.38f, c).Plain());
    p.push_back(IconStroke::Triangle({-0.38f, 0.34f}, {-0.38f, 0.18f}, {-0.64f, 0.26f}, kBeak));
    p.push_back(IconStroke::Disc({-0.34f, 0.06f}, 0.07f, kRed));
    Eye(p, {-0.18f, 0.34f}, 0.08f);
    p.push_back(IconStroke::Arc({0.2f, -0.22f}, 0.2f, 0.06f, 200.0f, 340.0f, Shade(c, 0.7f)).Plain());
}

void Star(Picture& p, glm::vec4 c) {
    constexpr int kPoints = 5;
    for (int i = 0; i < kPoints; ++i) {
        // The first point stands at 90 degrees, straight up, the others 72 apart. Each triangle's
        // inner corners lie 36 degrees to either side, so neighbours share one: the points at 90
        // and 162 meet at 126.
        const float a = glm::radians(90.0f + 360.0f * static_cast<float>(i) / kPoints);
        const float side = glm::radians(360.0f / kPoints / 2.0f);
        auto at = [](float angle, float radius) {
            return radius * glm::vec2(std::cos(angle), std::sin(angle));
        };
        p.push_back(IconStroke::Triangle(at(a, 0.82f), at(a - side, 0.34f), at(a + side, 0.34f), c));
    }
    // Fills the middle that the triangles leave open; its radius is a little more than the 0.34 of
    // their inner corners.
    p.push_back(IconStroke::Disc({0, 0}, 0.36f, c).Plain());
}

// Built on the first call and kept. The std::less<> comparison lets a string_view be looked up
// without making a string of it. Entries whose names start with "special" drop the given colour
// and paint in gold.
const std::map<std::string, std::function<void(Picture&, glm::vec4)>, std::less<>>& Painters() {
    static const std::map<std::string, std::function<void(Picture&, glm::vec4)>, std::less<>> painters = {
        {"beetle", Beetle},
        {"elephant", Elephant},
        {"bat", Bat},
        {"scorpion", Scorpion},
        {"hedgehog", Hedgehog},
        {"snail", [](Picture& p, glm::vec4 c) { Snail(p, c, false); }},
        {"snake", [](Picture& p, glm::vec4 c) { Snake(p, c, false); }},
        {"chicken", Chicken},
        // The hybrids wear their parents' parts.
        {"beetlephant",
         [](Picture& p, glm::vec4 c) {
             p.push_back(IconStroke::Segment({-0.12f, 0.5f}, {-0.32f, 0.88f}, 0.06f, kInk));
             p.push_back(IconStroke::Segment({0.12f, 0.5f}, {0.32f, 0.88f}, 0.06f, kInk));
             Elephant(p, c);
         }},
        {"batspion",
         [](Picture& p, glm::vec4 c) {
             p.push_back(IconStroke::Triangle({-0.1f, 0.0f}, {-0.7f, 0.62f}, {0.2f, 0.1f}, Shade(c, 0.75f)));
             Scorpion(p, c);
         }},
        {"hedsnail", [](Picture& p, glm::vec4 c) { Snail(p, c, true); }},
        {"snaken", [](Picture& p, glm::vec4 c) { Snake(p, c, true); }},
        {"special_bat", [](Picture& p, glm::vec4) { Bat(p, kGold); }},
        {"special_elephant", [](Picture& p, glm::vec4) { Elephant(p, kGold); }},
        {"special_hedgehog", [](Picture& p, glm::vec4) { Hedgehog(p, kGold); }},
        {"special_merge", [](Picture& p, glm::vec4) { Star(p, kGold); }},
        {"special", [](Picture& p, glm::vec4) { Star(p, kGold); }},
    };
    return painters;
}

}  // namespace

std::vector<platform::IconStroke> SpeciesPicture(std::string_view icon, glm::vec4 color) {
    Picture picture;
    if (const auto found = Painters().find(icon); found != Painters().end())
        found->second(picture, color);
    return picture;
}

// Mixes in 72% white and makes the result opaque: a channel of 0.5 becomes 0.5 * 0.28 + 0.72 =
// 0.86, so a figure in the full colour stands out on it.
glm::vec4 SpeciesBackground(glm::vec4 color) {
    return {glm::mix(glm::vec3(color), glm::vec3(1.0f), 0.72f), 1.0f};
}

std::shared_ptr<platform::Texture> SpeciesIcon(const IdleFramework::CreatureData& data) {
    using Look = std::tuple<float, float, float, float, std::string>;
    // The colour belongs to the key, as one name in two colours needs two textures. Entries are
    // kept while the program runs.
    static std::map<Look, std::shared_ptr<platform::Texture>> drawn;
    const glm::vec4 color = data.MergeVFXMaterial();
    const std::string& name = data.Icon().empty() ? data.ID() : data.Icon();
    // Asking for a new key inserts a null pointer, the sign that the icon is still to be drawn;
    // being a reference, it also puts the finished texture into the map.
    auto& icon = drawn[Look{color.r, color.g, color.b, color.a, name}];
    if (icon)
        return icon;
    const Picture picture = SpeciesPicture(name, color);
    if (picture.empty()) {
        const std::string letter = data.CreatureName().empty() ? "?" : data.CreatureName().substr(0, 1);
        icon = platform::MakeIcon(platform::IconShape::Circle, color, letter);
    } else {
        icon = platform::MakePictureIcon(platform::IconShape::Circle, SpeciesBackground(color), picture);
    }
    return icon;
}
