#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string_view>

#include "platform/render/Texture.h"

namespace platform {

enum class IconShape { Circle, RoundedSquare, Diamond, Hexagon };

// A square RGBA icon drawn at start-up instead of art: a coloured shape with a darker rim and one
// letter (or short text, first character used) in white. Works without a window.
std::shared_ptr<Texture> MakeIcon(IconShape shape, glm::vec4 color, std::string_view letter, int size = 128);

}  // namespace platform
