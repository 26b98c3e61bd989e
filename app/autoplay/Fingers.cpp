#include "autoplay/Fingers.h"

#include <limits>
#include <vector>

#include "autoplay/AutoplayInput.h"
#include "autoplay/Shopping.h"
#include "idle/UpgradeController.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventSystem.h"
#include "ui/HideObjectButtonAction.h"
#include "ui/LevelUpPopup.h"
#include "ui/TutorialDonePopup.h"
#include "ui/UpgradePanel.h"

namespace app {

namespace {

// The screen point in the middle of a button, where a finger taps it.
glm::vec2 ButtonCentre(const platform::Button& button) {
    const auto* rect = button.GetSceneObject().GetComponent<platform::RectTransform>();
    if (!rect)
        return glm::vec2(-1.0f);
    glm::vec2 corners[4];
    rect->GetCanvasCorners(corners);
    const platform::Canvas* canvas = rect->GetRootCanvas();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    return (corners[0] + corners[2]) * 0.5f * scale;
}

bool TapLandsOn(const platform::Button& button, glm::vec2 point) {
    const platform::UiEventSystem* events = platform::UiEventSystem::Current();
    if (!events)
        return false;
    std::vector<platform::UiRaycastResult> hits;
    events->RaycastAll(point, hits);
    return !hits.empty() && hits.front().object &&
           hits.front().object->GetComponentInParent<platform::Button>() == &button;
}

}  // namespace

bool Fingers::TapInterface(uint64_t nextFrame, Aim aim,
                           const IdleFramework::UpgradeController* upgradeToBuy) {
    platform::Button* button = ButtonToTap(aim, upgradeToBuy);
    if (!button)
        return false;
    const glm::vec2 point = ButtonCentre(*button);
    if (!TapLandsOn(*button, point))
        return false;
    input_.Tap(nextFrame, point);
    return true;
}

platform::Button* Fingers::ButtonToTap(Aim aim, const IdleFramework::UpgradeController* upgradeToBuy) {
    // A popup the upgrade panel opened over (a notice shown while the player stands at the upgrades)
    // waits under it: a finger answers what lies on top, the panel's cards, until the panel closes.
    platform::Button* popup = PopupButton();
    if (popup && TapLandsOn(*popup, ButtonCentre(*popup)))
        return HasRead(*popup) ? popup : nullptr;
    if (!popup)
        popupSeen_ = {};
    // Walking past the upgrade station opens its panel too; the money may be meant for land.
    if (aim != Aim::Upgrade && aim != Aim::Tutorial)
        return nullptr;
    std::vector<UpgradePanel*> panels;
    engine_.GetScene().FindObjectsOfType(panels);
    platform::Button* cheapest = nullptr;
    float cheapestPrice = std::numeric_limits<float>::max();
    for (UpgradePanel* panel : panels) {
        platform::Button* buy = panel->upgradeBtn.Get();
        IdleFramework::UpgradeController* upgrade = panel->upgrade.Get();
        if (!buy || !upgrade || !buy->IsInteractable() || upgrade->CurrentPrice() > Money())
            continue;
        if (aim == Aim::Upgrade && upgrade != upgradeToBuy)
            continue;
        if (upgrade->CurrentPrice() < cheapestPrice) {
            cheapestPrice = upgrade->CurrentPrice();
            cheapest = buy;
        }
    }
    return cheapest;
}

// The button that answers an open popup: the level-up's confirmation, the tutorial's closing popup,
// or the close button of a notice (the new species of a station just bought).
platform::Button* Fingers::PopupButton() const {
    if (LevelUpPopup* popup = LevelUpPopup::Instance(); popup && popup->IsOpen()) {
        if (platform::Button* confirm = popup->confirmButton.Get(); confirm && confirm->IsInteractable())
            return confirm;
    }
    if (TutorialDonePopup* popup = TutorialDonePopup::Instance(); popup && popup->IsOpen()) {
        if (platform::Button* playOn = popup->continueButton.Get(); playOn && playOn->IsInteractable())
            return playOn;
    }
    std::vector<HideObjectButtonAction*> closers;
    engine_.GetScene().FindObjectsOfType(closers);
    for (const HideObjectButtonAction* closer : closers) {
        platform::Button* button = closer->button.Get();
        const platform::SceneObject* notice = closer->target.Get();
        if (button && notice && notice->ActiveInHierarchy() && button->IsInteractable())
            return button;
    }
    return nullptr;
}

// A person reads a popup before tapping it away.
bool Fingers::HasRead(const platform::Button& popup) {
    constexpr double kReadSeconds = 1.0;
    const double now = engine_.GetClock().Time();
    if (IdOf(popup) != popupSeen_) {
        popupSeen_ = IdOf(popup);
        popupSince_ = now;
    }
    return now - popupSince_ >= kReadSeconds;
}

}  // namespace app
