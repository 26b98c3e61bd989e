#pragma once

#include "platform/scene/Object.h"
#include "platform/scene/SceneObject.h"
#include "shop/ResourceController.h"

// A pile: items sit on top of each other by their heights, and the pile bends smoothly towards the
// tip of a pole that may sway. The layout follows the pole within one physics step.
class ResourceStackController : public ResourceStack {
public:
    static void Fields(platform::FieldList<ResourceStackController>& f);

    // The pile is laid out in this object's local space.
    platform::Ref<platform::SceneObject> stackContainer;
    // Its local position is rewritten to stand on top of the pile.
    platform::Ref<platform::SceneObject> poleEnd;

    int Size() const override { return size; }
    // Lowering the capacity below the count removes nothing.
    void SetSize(int capacity) { size = capacity; }
    platform::SceneObject* GetNextPositionTransform() const { return poleEnd.Get(); }

    void FixedUpdate() override { UpdateStack(); }

protected:
    void OnAddItem(ResourceItem item) override;
    void OnRemoveItem(ResourceItem item) override;
    void UpdateStack() override;

private:
    int size = -1;  // -1: unbounded
};
