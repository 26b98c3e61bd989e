#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/MergedMeshRenderer.h"

// Where a tile's props stand, drawn from the tile's seed alone, so a tile looks the same every time it is
// loaded and a locked tile shows what it will be once bought. Positions are in the tile's space on the
// ground (x, z), the tile centred on the origin.
enum class PropKind { Tree, Pine, Rock, Flowers, Tuft, Fence, Burrow };

struct TileProp {
    PropKind kind = PropKind::Tuft;
    glm::vec2 position{0.0f};
    float radius = 0.5f;  // of its footprint on the ground
    float size = 1.0f;    // its own scale, about 1
    float turn = 0.0f;    // radians about the vertical
    uint32_t variant = 0;
    glm::vec2 along{1.0f, 0.0f};  // a fence's direction
    float length = 0.0f;          // a fence's length
};

struct PropSpot {
    glm::vec2 centre{0.0f};
    float radius = 0.0f;
    bool burrow = false;
};

struct TilePropSite {
    float halfSize = 6.0f;
    std::vector<PropSpot> clearings;
    // By edge (north +z, east +x, south -z, west -x): whether the sand of the island's rim lies beyond.
    std::array<bool, 4> rim{};
};

// The ground direction out of a tile across each edge, in the order of TilePropSite::rim.
inline constexpr glm::vec2 kEdgeOutward[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};

// The props of a tile: a burrow in every nest's clearing, trees, rocks, flowers and tufts inside the
// tile clear of its clearings and of one another, and a fence stretch on the sand of a rim edge.
std::vector<TileProp> LayOutTileProps(uint32_t seed, const TilePropSite& site);

// The primitives that draw the props in the tile's space, muted for land not bought yet. Each prop grows
// from its foot, the props nearest growFrom first.
std::vector<platform::MergedMeshRenderer::Part> BuildTilePropParts(const std::vector<TileProp>& props,
                                                                   bool muted, glm::vec2 growFrom);

// The colour of land not bought yet: greyer and a little darker.
glm::vec4 MutedColor(glm::vec4 color);
