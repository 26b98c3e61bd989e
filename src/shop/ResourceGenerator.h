#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Template.h"

namespace platform {
template <typename T>
class FieldList;
}  // namespace platform

class ResourceController;

// Makes new items from a template at its own position. The launch force is authored for scenes that
// throw their items; generating applies none.
class ResourceGenerator : public platform::Component {
public:
    static void Fields(platform::FieldList<ResourceGenerator>& f);

    glm::vec3 force{0.0f};
    glm::vec3 randomizeForce{0.0f};

    // The copy keeps the template's rotation and is pushed onto no stack.
    virtual ResourceController* Generate();

    platform::Template itemTemplate;
};
