#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "creatures/CreatureType.h"
#include "platform/mesh/Mesh.h"

// One primitive of a creature's model, placed relative to the creature's feet; the creature faces +Z.
struct CreaturePart {
    std::string name;
    platform::PrimitiveType shape = platform::PrimitiveType::Sphere;
    glm::vec3 position{0.0f};
    glm::vec3 scale{1.0f};
    glm::vec3 euler{0.0f};  // degrees
    glm::vec4 color{1.0f};
    bool glowing = false;  // drawn unlit, so it reads as shining
};

// The parts of a species' model. Base species are built part by part; hybrids reuse their parents'
// builders with the hybrid's colours; the golden species are their base in gold.
std::vector<CreaturePart> CreatureLookParts(CreatureType look);
// Where the collar of a caught creature sits and how wide it is.
CreaturePart CreatureCollar(CreatureType look);
