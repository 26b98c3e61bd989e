/*
 * Keeps a popup in step with the economy's locked level. Start subscribes to the manager's
 * onInvalidate and checks once itself, and OpenWhenWaiting shows the popup when LevelLocked holds.
 * The button leads to Confirm, which hides the popup, pays the reward and raises the level, while
 * Update hides it if the lock has gone by another route. The open_ flag joins these paths: it
 * blocks a second showing and a second confirmation.
 */
#include "ui/LevelUpPopup.h"

#include <string>

#include "foundation/Extensions.h"
#include "idle/IdleManager.h"
#include "platform/ui/TextLabel.h"

using IdleFramework::IdleManager;

void LevelUpPopup::Start() {
    IdleManager* manager = IdleManager::Instance();
    if (!manager)
        return;
    platform::Ref<LevelUpPopup> self(this);
    // The economy validates after a level-up and after its load, which covers both ways in.
    economy_ = manager;
    economyEvent_ = &manager->onInvalidate;
    economyListener_ = manager->onInvalidate.AddListener([self] {
        if (self)
            self->OpenWhenWaiting();
    });
    OpenWhenWaiting();
}

void LevelUpPopup::OnDestroy() {
    if (economy_)
        economyEvent_->RemoveListener(economyListener_);
}

void LevelUpPopup::OnEnable() {
    PopupController<LevelUpPopup>::OnEnable();
    if (platform::Button* button = confirmButton.Get()) {
        listenedButton_ = button;
        confirmListener_ = button->OnClick().AddListener([this] { Confirm(); });
    }
}

void LevelUpPopup::OnDisable() {
    PopupController<LevelUpPopup>::OnDisable();
    // The listener comes off the button it was added to, even if confirmButton has since been
    // pointed at another one.
    if (platform::Button* button = listenedButton_.Get())
        button->OnClick().RemoveListener(confirmListener_);
    listenedButton_ = nullptr;
}

void LevelUpPopup::OpenWhenWaiting() {
    const IdleManager* manager = IdleManager::Instance();
    if (open_ || !manager || !manager->LevelLocked())
        return;
    open_ = true;
    Show();
}

void LevelUpPopup::OnWillShow() {
    const IdleManager* manager = IdleManager::Instance();
    if (!manager)
        return;
    // The level shown is the one being confirmed: with CurrentLevel() at 4 the label reads "Level
    // 5".
    if (platform::TextLabel* label = levelText.Get())
        label->SetText("Level " + std::to_string(manager->CurrentLevel() + 1));
    if (platform::TextLabel* label = rewardText.Get())
        label->SetText("+" + IdleFramework::Extensions::FormatCoins(manager->CurrentLevelReward()));
}

void LevelUpPopup::Update() {
    // Confirmed some other way (a tool, a bound event): nothing waits behind the popup any more.
    const IdleManager* manager = IdleManager::Instance();
    if (open_ && (!manager || !manager->LevelLocked())) {
        open_ = false;
        Hide();
    }
}

void LevelUpPopup::Confirm() {
    if (!open_)
        return;
    // Cleared before the level is raised, so an invalidation during LevelUp can open the popup
    // again for a further waiting level.
    open_ = false;
    Hide();
    // The reward goes with the level it confirms, never twice.
    IdleManager* manager = IdleManager::Instance();
    if (manager && manager->LevelLocked()) {
        manager->AddLevelUpReward();
        manager->LevelUp();
    }
}
