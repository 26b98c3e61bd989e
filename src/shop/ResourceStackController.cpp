#include "shop/ResourceStackController.h"

void ResourceStackController::OnAddItem(ResourceItem item) {
    if (item && stackContainer)
        item->GetTransform().SetParent(&stackContainer->GetTransform());
}

void ResourceStackController::OnRemoveItem(ResourceItem item) {
    if (item)
        item->GetTransform().SetParent(nullptr);
}

void ResourceStackController::UpdateStack() {
    if (!stackContainer || !poleEnd)
        return;
    float height = 0.0f;
    for (const ResourceItem& item : items) {
        if (item)
            height += item->size.y;
    }
    platform::Transform& pole = poleEnd->GetTransform();
    pole.SetLocalPosition({0.0f, 0.0f, height});
    // An empty pile (or one of flat items) has nothing to bend.
    if (height <= 0.0f)
        return;

    const platform::Transform& container = stackContainer->GetTransform();
    const glm::vec3 tip = container.InverseTransformPoint(pole.Position());
    glm::vec3 base(0.0f);
    for (const ResourceItem& item : items) {
        if (!item)
            continue;
        const float top = base.y + item->size.y;
        const float t = top / height;
        platform::Transform& placement = item->GetTransform();
        placement.SetLocalRotation(glm::quat(1, 0, 0, 0));
        placement.SetLocalPosition(base);
        // Quadratic ease-in: the pile leans more the higher it gets, reaching the tip at the top.
        base = {tip.x * t * t, top, tip.z * t * t};
    }
}
