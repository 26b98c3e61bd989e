#pragma once

#include <glm/glm.hpp>

#include "idle/CurrencyData.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "shop/BaseStackController.h"
#include "shop/ResourceType.h"

namespace platform {
template <typename T>
class FieldList;
}  // namespace platform

// A stackable item: what it is, what it is worth and how much room it takes. No behaviour of its own.
class ResourceController : public platform::Component {
public:
    static void Fields(platform::FieldList<ResourceController>& f);

    ResourceType resourceType = ResourceType::None;
    ResourceColor resourceColor = ResourceColor::None;
    IdleFramework::Amount value;
    // size.y is the item's height in a pile.
    glm::vec3 size{1.0f};
};

// Items are held weakly: one destroyed while on a stack tests absent instead of dangling.
using ResourceItem = platform::Ref<ResourceController>;
using ResourceStack = BaseStackController<ResourceItem>;
