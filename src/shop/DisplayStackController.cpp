/*
 * Seats the items of a stack on fixed anchors and records which slots are promised to items still
 * on their way.
 */
#include "shop/DisplayStackController.h"

void DisplayStackController::Awake() {
    // Gives each anchor one empty reservation; both lists share their indices, so they must keep
    // the same length.
    available.assign(positions.size(), ResourceItem{});
}

platform::SceneObject* DisplayStackController::GetNextPositionTransform(ResourceController* resource) {
    for (size_t slot = 0; slot < available.size(); ++slot) {
        if (available[slot])
            continue;
        available[slot] = resource;
        return positions[slot].Get();
    }
    return nullptr;
}

void DisplayStackController::OnAddItem(ResourceItem item) {
    // Count has to include the new item already: the third item gets slot 2. An item beyond the
    // last anchor is left where it is.
    const int slot = Count() - 1;
    platform::SceneObject* anchor =
        slot < static_cast<int>(positions.size()) ? positions[slot].Get() : nullptr;
    if (!item || !anchor)
        return;
    platform::Transform& placement = item->GetTransform();
    placement.SetParent(&anchor->GetTransform());
    placement.SetLocalPosition(glm::vec3(0.0f));
    placement.SetLocalRotation(glm::quat(1, 0, 0, 0));
}

void DisplayStackController::OnRemoveItem(ResourceItem item) {
    if (item)
        item->GetTransform().SetParent(nullptr);
    for (ResourceItem& reserved : available) {
        // An item that reserved nothing matches no entry, and the reservations stay as they are.
        if (reserved == item) {
            reserved = ResourceItem{};
            break;
        }
    }
}
