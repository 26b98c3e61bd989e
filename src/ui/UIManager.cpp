#include "ui/UIManager.h"

#include <algorithm>
#include <string>

#include "creatures/CreatureManager.h"
#include "foundation/Extensions.h"
#include "foundation/PanelParts.h"
#include "foundation/Seam.h"
#include "idle/CurrencyController.h"
#include "idle/IdleManager.h"
#include "idle/UpgradeController.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/TextLabel.h"
#include "ui/UpgradePanel.h"

using IdleFramework::IdleManager;
using IdleFramework::UpgradeController;

platform::Transform* UIManager::MainCanvas() const {
    platform::SceneObject* canvas = mainCanvas.Get();
    return canvas ? &canvas->GetTransform() : nullptr;
}

void UIManager::Start() {
    FindHuntingUpgrade();
    FollowChanges();
    UpdateMainUI();
}

// The overlay is what the folders below reach as MainOverlay, while it is enabled.
void UIManager::OnEnable() {
    Seam<MainOverlay>::Fill(*this);
}

void UIManager::OnDisable() {
    Seam<MainOverlay>::Clear(*this);
}

void UIManager::OnDestroy() {
    StopFollowing();
    Singleton<UIManager>::OnDestroy();
}

UpgradeController* UIManager::FindHuntingUpgrade() {
    if (UpgradeController* found = huntingUpgrade.Get())
        return found;
    UpgradeController* found = nullptr;
    if (IdleManager* manager = IdleManager::Existing();
        manager && manager->TryGetUpgrade(kHuntingUpgradeId, found))
        huntingUpgrade = found;
    return huntingUpgrade.Get();
}

std::string UIManager::HuntingLevel() {
    const UpgradeController* upgrade = FindHuntingUpgrade();
    return upgrade ? std::to_string(upgrade->CurrentLevel()) : std::string();
}

void UIManager::FollowChanges() {
    StopFollowing();
    platform::Ref<UIManager> self(this);
    auto follow = [&](platform::Component* source, platform::Event<>& event) {
        const platform::ListenerId id = event.AddListener([self] {
            if (self)
                self->UpdateMainUI();
        });
        bindings_.push_back({platform::Ref<platform::Component>(source), &event, id});
    };
    IdleManager* manager = IdleManager::Existing();
    if (!manager)
        return;
    // The economy's own invalidation covers the load; the money's covers every coin and purchase.
    follow(manager, manager->onInvalidate);
    if (IdleFramework::CurrencyController* money = manager->MainCurrency())
        follow(money, money->onInvalidate);
    if (UpgradeController* hunting = FindHuntingUpgrade())
        follow(hunting, hunting->onInvalidate);
}

void UIManager::StopFollowing() {
    for (Binding& binding : bindings_) {
        if (binding.source)
            binding.event->RemoveListener(binding.listener);
    }
    bindings_.clear();
}

void UIManager::UpdateMainUI() {
    const CreatureManager* creatures = CreatureManager::Existing();
    const bool canCapture = creatures && creatures->CanCaptureCreature();
    SetText(levelText, HuntingLevel());
    if (IdleManager* manager = IdleManager::Existing(); manager && manager->MainCurrency()) {
        // A balance not loaded yet (-1) reads as nothing held.
        const float money = std::max(manager->CurrentMoney(), 0.0f);
        SetText(moneyText, IdleFramework::Extensions::FormatCoins(money));
        if (shownMoney_ >= 0 && money > shownMoney_)
            PunchMoney();
        shownMoney_ = money;
    }
    // A scene without creatures has nothing to count.
    SetText(creatureText, creatures ? CreatureCount(canCapture) : std::string());
}

// Coins coming in make the money pill jump for a moment.
void UIManager::PunchMoney() {
    platform::TextLabel* label = moneyText.Get();
    platform::Transform* pill = label ? label->GetTransform().Parent() : nullptr;
    if (!pill || moneyPunch_.IsActive())
        return;
    pill->SetLocalScale(glm::vec3(1.0f));
    moneyPunch_ = platform::DOScale(*pill, 1.12f, 0.08f)
                      .SetLoops(2, platform::LoopType::Yoyo)
                      .SetEase(platform::Ease::OutQuad)
                      .SetLink(pill->Owner());
}

void UIManager::UpdateUpgradeUI() {
    for (const platform::Ref<UpgradePanel>& panel : upgradePanels) {
        if (UpgradePanel* target = panel.Get())
            target->UpdateInfo();
    }
}

void UIManager::ActivateUpgradeUI(bool active) {
    Show(upgradeCanvas, active);
    if (active)
        Show(maxText, false);
}

// The open upgrade canvas covers the notice's place on a landscape screen, and the player standing
// at the upgrade station is about to deal with a full group anyway.
void UIManager::ActivateMaxUI(bool active) {
    const platform::SceneObject* upgrades = upgradeCanvas.Get();
    Show(maxText, active && !(upgrades && upgrades->ActiveSelf()));
}

void UIManager::ActivateUnlockUI(int index) {
    SetText(huntingLevelText, HuntingLevel());
    Show(unlockUI, true);
    for (size_t i = 0; i < unlockableCreatures.size(); ++i)
        Show(unlockableCreatures[i], index == static_cast<int>(i) + 1);
    UpdateMainUI();
}

void UIManager::ActivateSpecialUnlockUI() {
    SetText(specialHuntingLevelText, HuntingLevel());
    Show(specialUnlockUI, true);
    UpdateMainUI();
}

std::string UIManager::CreatureCount(bool canCapture) {
    if (!canCapture)
        return "MAX";
    CreatureManager* creatures = CreatureManager::Existing();
    if (!creatures)
        return std::string();
    return std::to_string(creatures->capturedCreatures.size()) + "/" +
           std::to_string(creatures->maxNumberOfCreatures());
}
