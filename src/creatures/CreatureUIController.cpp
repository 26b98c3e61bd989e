/*
 * Gives a creature a floating panel with a padlock badge and a capture bar, and switches the badge
 * and its level text on request. Awake builds the panel when no badge has been assigned, creating
 * the canvas first, then the bar, then the lock with its label. Both elements start hidden, and
 * the references that ActivateLock uses are stored at the end of the build.
 */
#include "creatures/CreatureUIController.h"

#include <memory>
#include <string>

#include "creatures/CreatureData.h"
#include "creatures/LockIcon.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiFactory.h"

namespace {

// In canvas units, a hundredth of a metre each: the bar is two metres wide, the lock about one.
constexpr glm::vec2 kPanelSize{240, 150};
constexpr glm::vec2 kBarSize{200, 36};
// The track is inset by this much on each side, so a 200 by 36 frame leaves a track of 192 by 28.
constexpr float kBarFrame = 4;
constexpr glm::vec4 kBarFrameColor{1, 1, 1, 0.95f};
constexpr glm::vec4 kBarTrackColor{0.12f, 0.14f, 0.18f, 0.9f};
constexpr glm::vec4 kBarFillColor{0.45f, 1.0f, 0.3f, 1};
constexpr glm::vec4 kBarShineColor{1, 1, 1, 0.35f};
constexpr float kLockSize = 100;
constexpr glm::vec4 kLockLevelColor{0.3f, 0.17f, 0.04f, 1};

}  // namespace

void CreatureUIController::ActivateLock(const IdleFramework::CreatureData& creatureData, bool activate) {
    if (platform::SceneObject* badge = locker.Get())
        badge->SetActive(activate);
    // The text is written apart from the badge's visibility, so a hidden badge already carries the
    // right level when it is shown.
    if (platform::TextLabel* text = catchingLevelText.Get())
        text->SetText(std::to_string(creatureData.CatchingLevel()));
}

// An assigned badge skips the whole panel, the capture bar included.
void CreatureUIController::Awake() {
    if (!locker)
        BuildPanel();
}

void CreatureUIController::BuildPanel() {
    namespace ui = platform::ui;
    platform::Canvas& canvas = ui::CreateWorldCanvas(GetScene(), "Panel", kPanelSize, 0.01f, &GetTransform());
    canvas.GetTransform().SetLocalPosition({0, height, 0});
    canvas.SetBillboard(true);
    platform::Transform& panel = canvas.GetTransform();
    BuildBar(panel);

    platform::Image& badge =
        ui::CreateImage(panel, "Lock", glm::vec4(1.0f), {0.5f, 0.5f}, {0, 20}, glm::vec2(kLockSize));
    badge.SetTexture(LockIcon());
    // The offset is a fraction of the lock's size, so the number stays on the padlock's body if
    // kLockSize changes.
    platform::TextLabel& level =
        ui::CreateText(badge.GetTransform(), "CatchingLevel", "1", 44, {0.5f, 0.5f},
                       {0, -kLockIconBodyDrop * kLockSize}, {kLockSize, kLockSize * 0.5f});
    level.SetColor(kLockLevelColor);
    level.SetOutlineWidth(0);
    badge.GetSceneObject().SetActive(false);
    locker = badge.GetSceneObject();
    catchingLevelText = level;
}

// A white frame round a dark track that a bright fill with a shine on its upper half runs along.
void CreatureUIController::BuildBar(platform::Transform& panel) {
    namespace ui = platform::ui;
    platform::Image& frame =
        ui::CreateImage(panel, "HuntingBar", kBarFrameColor, {0.5f, 0.5f}, {0, 0}, kBarSize);
    // The slider sits on the frame and serves as a display, so the player cannot drag it.
    platform::Slider& bar = frame.GetSceneObject().AddComponent<platform::Slider>();
    bar.SetInteractable(false);
    platform::Image& track = ui::CreateImage(frame.GetTransform(), "Track", kBarTrackColor);
    track.GetComponent<platform::RectTransform>()->Stretch(kBarFrame);
    platform::Image& fill = ui::CreateImage(track.GetTransform(), "Fill", kBarFillColor);
    fill.SetRaycastTarget(false);
    // As a child of the fill, the shine grows and shrinks with it.
    platform::Image& shine = ui::CreateImage(fill.GetTransform(), "Shine", kBarShineColor);
    shine.SetRaycastTarget(false);
    platform::RectTransform& shineRect = *shine.GetComponent<platform::RectTransform>();
    shineRect.Stretch();
    // Anchors are fractions of the fill: at a height of 28 the shine runs from 15.4 to 25.2. They
    // are set after Stretch, which first fits the shine to the whole fill.
    shineRect.SetAnchors({0, 0.55f}, {1, 0.9f});
    // The slider needs the finished fill, whose extent it changes with its value.
    bar.SetFillRect(fill.GetComponent<platform::RectTransform>());
    frame.GetSceneObject().SetActive(false);
}
