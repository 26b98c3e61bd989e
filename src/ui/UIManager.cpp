#include "ui/UIManager.h"

#include <algorithm>
#include <cmath>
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
#include "platform/ui/Canvas.h"
#include "platform/ui/TextLabel.h"
#include "ui/IconLibrary.h"
#include "ui/UpgradePanel.h"

using IdleFramework::IdleManager;
using IdleFramework::UpgradeController;

platform::Transform* UIManager::MainCanvas() const {
    platform::SceneObject* canvas = mainCanvas.Get();
    return canvas ? &canvas->GetTransform() : nullptr;
}

std::shared_ptr<platform::Texture> UIManager::IconPicture(const std::string& name) const {
    return IconLibrary::Get(name);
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
        // A source that is gone took its event with it, so there is nothing left to unsubscribe
        // from.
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
        if (shownMoney_ >= 0 && money > shownMoney_) {
            PunchMoney();
            CountMoneyUp(money);
        } else if (money != shownMoney_) {
            // Spending, and the first figure after a load, show at once.
            moneyCount_.Kill();
            ShowMoney(money);
        }
        shownMoney_ = money;
    }
    // A scene without creatures has nothing to count.
    SetText(creatureText, creatures ? CreatureCount(canCapture) : std::string());
}

void UIManager::ShowMoney(float money) {
    countedMoney_ = money;
    SetText(moneyText, IdleFramework::Extensions::FormatCoins(money));
}

// Coins coming in count up from the figure on show, so a payment reads as money arriving.
void UIManager::CountMoneyUp(float money) {
    moneyCount_.Kill();
    platform::TextLabel* label = moneyText.Get();
    if (!label) {
        countedMoney_ = money;
        return;
    }
    platform::Ref<UIManager> self(this);
    moneyCount_ = platform::DOValue(countedMoney_, money, kCountSeconds,
                                    [self](float shown) {
                                        if (self)
                                            self->ShowMoney(std::round(shown));
                                    })
                      .SetEase(platform::Ease::OutQuad)
                      .SetLink(label->GetSceneObject())
                      .OnComplete([self, money] {
                          if (self)
                              self->ShowMoney(money);
                      });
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
    // Closing the canvas does not bring the notice back; that takes another ActivateMaxUI(true).
    if (active)
        Show(maxText, false);
}

// The open upgrade canvas covers the notice's place on a landscape screen, and the player standing
// at the upgrade station is about to deal with a full group anyway.
//
// The notice shows once for each group that fills up, for a few seconds, and then fades: asked every
// frame while a creature is in sight, it would otherwise stay over the badges for as long as the group
// stays full.
void UIManager::ActivateMaxUI(bool active) {
    const platform::SceneObject* upgrades = upgradeCanvas.Get();
    CreatureManager* creatures = CreatureManager::Existing();
    const int group = creatures ? static_cast<int>(creatures->capturedCreatures.size()) * 1000 +
                                      creatures->maxNumberOfCreatures()
                                : 0;
    if (creatures && creatures->CanCaptureCreature())
        maxNoticeGroup_ = -1;  // room again: the next full group is news
    const bool wanted = active && !(upgrades && upgrades->ActiveSelf());
    if (!wanted) {
        maxNoticeTween_.Kill();
        Show(maxText, false);
        return;
    }
    if (group == maxNoticeGroup_)
        return;
    maxNoticeGroup_ = group;
    ShowMaxNoticeBriefly();
}

void UIManager::ShowMaxNoticeBriefly() {
    platform::SceneObject* notice = maxText.Get();
    if (!notice)
        return;
    Show(notice, true);
    maxNoticeTween_.Kill();
    platform::Ref<platform::SceneObject> shown(notice);
    auto* fading = notice->GetComponent<platform::CanvasGroup>();
    if (fading)
        fading->SetAlpha(1.0f);
    platform::Ref<platform::CanvasGroup> group(fading);
    maxNoticeTween_ = platform::DOValue(1.0f, 0.0f, kMaxNoticeFadeSeconds,
                                        [group](float alpha) {
                                            if (platform::CanvasGroup* target = group.Get())
                                                target->SetAlpha(alpha);
                                        })
                          .SetDelay(kMaxNoticeSeconds)
                          .SetLink(*notice)
                          .OnComplete([shown] {
                              if (platform::SceneObject* done = shown.Get())
                                  done->SetActive(false);
                          });
}

void UIManager::ActivateUnlockUI(int index) {
    SetText(huntingLevelText, HuntingLevel());
    Show(unlockUI, true);
    // The index counts from 1: 2 shows unlockableCreatures[1] and hides the others, while 0 or a
    // number past the end hides them all.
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
