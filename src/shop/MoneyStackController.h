#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Object.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "shop/ResourceController.h"

// A stack whose items are simply kept under one container, with no layout of their own.
class MoneyStackController : public ResourceStack {
public:
    static void Fields(platform::FieldList<MoneyStackController>& f);

    platform::Ref<platform::SceneObject> stackContainer;
    // Grid settings and the money template are authored for scenes; the stack itself does not use them.
    int maxRows = 0;
    int maxCols = 0;
    glm::vec3 spacing{1.0f};
    platform::Template moneyTemplate;

    int Size() const override { return size; }
    // Lowering the capacity below the count removes nothing.
    void SetSize(int capacity) { size = capacity; }
    platform::SceneObject* GetNextPositionTransform() const { return stackContainer.Get(); }

protected:
    void OnAddItem(ResourceItem item) override;
    void OnRemoveItem(ResourceItem item) override;

private:
    int size = -1;  // -1: unbounded
};
