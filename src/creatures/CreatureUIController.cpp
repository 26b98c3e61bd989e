/*
 * Shows the lock badge with the catching level a creature demands. Awake builds the world-space
 * panel when no badge is assigned, storing the badge and its label in the same references an
 * authored panel would fill, so ActivateLock works alike for both.
 */
#include "creatures/CreatureUIController.h"

#include <memory>
#include <string>

#include "creatures/CreatureData.h"
#include "platform/render/Icon.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiFactory.h"

namespace {

// Every creature's badge is the same blank plate: drawn once and shared, not once per creature.
const std::shared_ptr<platform::Texture>& BadgeTexture() {
    // Built on the first call and kept for the rest of the program, so later panels only take
    // another reference to the texture.
    static const std::shared_ptr<platform::Texture> badge =
        platform::MakeIcon(platform::IconShape::RoundedSquare, {0.25f, 0.27f, 0.33f, 1}, "");
    return badge;
}

}  // namespace

void CreatureUIController::ActivateLock(const IdleFramework::CreatureData& creatureData, bool activate) {
    // Badge and label are checked separately, so a creature with only one of them still gets that
    // part updated.
    if (platform::SceneObject* badge = locker.Get())
        badge->SetActive(activate);
    if (platform::TextLabel* text = catchingLevelText.Get())
        text->SetText(std::to_string(creatureData.CatchingLevel()));
}

void CreatureUIController::Awake() {
    // An assigned badge suppresses the whole panel, including its progress bar.
    if (!locker)
        BuildPanel();
}

void CreatureUIController::BuildPanel() {
    namespace ui = platform::ui;
    platform::Canvas& canvas = ui::CreateWorldCanvas(GetScene(), "Panel", {160, 90}, 0.01f, &GetTransform());
    canvas.GetTransform().SetLocalPosition({0, height, 0});
    canvas.SetBillboard(true);
    platform::Transform& panel = canvas.GetTransform();

    platform::Slider& bar = ui::CreateSlider(panel, "HuntingBar", {0.1f, 0.1f, 0.12f, 0.75f},
                                             {0.35f, 0.9f, 0.45f, 1}, {0.5f, 0.5f}, {0, 0}, {140, 20});
    // The bar only displays progress, so it must not react to the player's input.
    bar.SetInteractable(false);
    bar.GetSceneObject().SetActive(false);

    platform::Image& badge = ui::CreateImage(panel, "Lock", glm::vec4(1.0f), {0.5f, 0.5f}, {0, 20}, {64, 64});
    badge.SetTexture(BadgeTexture());
    // The "1" is a placeholder until ActivateLock writes the species' level.
    platform::TextLabel& level =
        ui::CreateText(badge.GetTransform(), "CatchingLevel", "1", 36, {0.5f, 0.5f}, {0, 0}, {64, 64});
    badge.GetSceneObject().SetActive(false);
    locker = badge.GetSceneObject();
    catchingLevelText = level;
}
