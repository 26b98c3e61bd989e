#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/render/Texture.h"

namespace platform {

enum class IconShape { Circle, RoundedSquare, Diamond, Hexagon };

// A square RGBA icon drawn at start-up instead of art: a coloured shape with a darker rim and one
// letter (or short text, first character used) in white. Works without a window.
std::shared_ptr<Texture> MakeIcon(IconShape shape, glm::vec4 color, std::string_view letter, int size = 128);

// One piece of an icon's picture, in the icon's square from (-1, -1) to (1, 1), y up. Pieces are
// painted in order, each with a dark outline first, so a later piece stands out against an earlier one.
struct IconStroke {
    enum class Kind {
        Disc,      // centre a, radii r (an ellipse when they differ)
        Ring,      // centre a, radius r.x, line width width
        Arc,       // a ring from angle from to angle to (degrees, counter-clockwise from +x)
        Segment,   // from a to b, line width width, round ends
        Triangle,  // corners a, b, c
        Box,       // centre a, half size r, corner radius width
    };
    Kind kind = Kind::Disc;
    glm::vec4 color{1.0f};
    glm::vec2 a{0.0f}, b{0.0f}, c{0.0f};
    glm::vec2 r{0.0f};
    float width = 0.0f;
    float from = 0.0f, to = 360.0f;
    bool outlined = true;

    static IconStroke Disc(glm::vec2 centre, float radius, glm::vec4 color);
    static IconStroke Ellipse(glm::vec2 centre, glm::vec2 radii, glm::vec4 color);
    static IconStroke Ring(glm::vec2 centre, float radius, float width, glm::vec4 color);
    static IconStroke Arc(glm::vec2 centre, float radius, float width, float from, float to, glm::vec4 color);
    static IconStroke Segment(glm::vec2 from, glm::vec2 to, float width, glm::vec4 color);
    static IconStroke Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 color);
    static IconStroke Box(glm::vec2 centre, glm::vec2 halfSize, float corner, glm::vec4 color);
    IconStroke Plain() const;  // without its outline
};

// The icon's shape as MakeIcon draws it, with a picture painted on it instead of a letter.
std::shared_ptr<Texture> MakePictureIcon(IconShape shape, glm::vec4 color,
                                         const std::vector<IconStroke>& picture, int size = 128);

}  // namespace platform
