/*
 * Makes a copy of the template at the generator's position and returns its ResourceController, or
 * null without a template.
 */
#include "shop/ResourceGenerator.h"

#include "platform/scene/Scene.h"
#include "shop/ResourceController.h"

ResourceController* ResourceGenerator::Generate() {
    if (itemTemplate.IsEmpty())
        return nullptr;
    platform::SceneObject& copy = GetScene().Instantiate(itemTemplate);
    copy.GetTransform().SetPosition(GetTransform().Position());
    return copy.GetComponent<ResourceController>();
}
