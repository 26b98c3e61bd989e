#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/scene/Object.h"

namespace platform {
class Scene;
class Template;
}  // namespace platform

class CustomerStateController;

namespace CustomerSpawning {

// Drops the customers that are gone from a list.
void Purge(std::vector<platform::Ref<CustomerStateController>>& list);
// Advances the spawn timer while fewer than the limit are in the shop (the timer stands still at the
// limit) and answers whether a customer is due; the timer restarts when one is.
bool Due(float& timer, float timeout, float limit, size_t inShop);
// A new customer from the template at a world position, or null when the template carries none.
CustomerStateController* Spawn(platform::Scene& scene, const platform::Template& source, glm::vec3 position);

}  // namespace CustomerSpawning
