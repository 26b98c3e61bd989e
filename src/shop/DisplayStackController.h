#pragma once

#include <vector>

#include "platform/scene/Object.h"
#include "platform/scene/SceneObject.h"
#include "shop/ResourceController.h"

// A stack of fixed slots: each item sits exactly on one slot, and a slot can be reserved for an item
// that is still on its way.
class DisplayStackController : public ResourceStack {
public:
    static void Fields(platform::FieldList<DisplayStackController>& f);

    std::vector<platform::Ref<platform::SceneObject>> positions;

    int Size() const override { return static_cast<int>(positions.size()); }
    void Awake() override;

    // Reserves the first free slot for the resource and answers its anchor, or null when every slot is
    // taken. The reservation lasts until that item leaves the stack.
    platform::SceneObject* GetNextPositionTransform(ResourceController* resource);

protected:
    void OnAddItem(ResourceItem item) override;
    void OnRemoveItem(ResourceItem item) override;

private:
    // One entry per slot: the item that reserved it, or nothing.
    std::vector<ResourceItem> available;
};
