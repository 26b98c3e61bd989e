#pragma once

#include <glm/glm.hpp>

#include "shop/CollectibleGenerator.h"

// Makes collectibles at its own position. The launch force is authored for scenes that throw them;
// generating applies none.
class LauncherCollectibleGenerator : public CollectibleGenerator {
public:
    static void Fields(platform::FieldList<LauncherCollectibleGenerator>& f);

    glm::vec3 force{0.0f};
    glm::vec3 randomizeForce{0.0f};

    CollectibleController* Generate() override;
};
