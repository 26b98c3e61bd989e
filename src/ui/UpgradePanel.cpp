#include "ui/UpgradePanel.h"

#include <algorithm>
#include <string>

#include "foundation/Extensions.h"
#include "foundation/PanelParts.h"
#include "idle/IdleManager.h"
#include "idle/UpgradeController.h"
#include "persistence/SaveImplementation.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "ui/IconLibrary.h"
#include "ui/UIManager.h"

using IdleFramework::IdleManager;
using IdleFramework::UpgradeController;

void UpgradePanel::OnEnable() {
    if (platform::Button* button = upgradeBtn.Get()) {
        listenedButton_ = button;
        clickListener_ = button->OnClick().AddListener([this] { BuyUpgrade(); });
    }
    if (UpgradeController* target = upgrade.Get()) {
        listenedUpgrade_ = target;
        changeListener_ = target->onInvalidate.AddListener([this] { UpdateInfo(); });
    }
    UpdateInfo();
}

void UpgradePanel::OnDisable() {
    if (platform::Button* button = listenedButton_.Get())
        button->OnClick().RemoveListener(clickListener_);
    listenedButton_ = nullptr;
    if (UpgradeController* target = listenedUpgrade_.Get())
        target->onInvalidate.RemoveListener(changeListener_);
    listenedUpgrade_ = nullptr;
}

void UpgradePanel::SetBuyable(bool buyable) {
    Show(disable, !buyable);
    if (platform::Button* button = upgradeBtn.Get())
        button->SetInteractable(buyable);
}

void UpgradePanel::UpdateInfo() {
    SetBuyable(true);
    UpgradeController* target = upgrade.Get();
    if (!target) {
        GetSceneObject().SetActive(false);
        return;
    }
    SetText(upgradeLevel, std::to_string(target->CurrentLevel() + 1));
    if (target->MaxLevel() < 0 || target->CurrentLevel() < target->MaxLevel()) {
        Show(buyInfo, true);
        Show(maxedInfo, false);
        SetText(upgradeCost, IdleFramework::Extensions::FormatCoins(target->CurrentPrice()));
        const IdleManager* manager = IdleManager::Instance();
        // A locked upgrade (the tutorial opens them one by one) is not for sale: its card would
        // otherwise take the money for an upgrade the tutorial has not opened yet.
        if (!manager || !manager->HasEnoughMoney(target->CurrentPrice()) || !target->Unlocked())
            SetBuyable(false);
    } else {
        Show(buyInfo, false);
        Show(maxedInfo, true);
        if (platform::Button* button = upgradeBtn.Get())
            button->SetInteractable(false);
    }
    if (platform::Image* icon = upgradeIcon.Get())
        icon->SetTexture(IconLibrary::Get(target->Icon()));
}

void UpgradePanel::BuyUpgrade() {
    UpgradeController* target = upgrade.Get();
    if (!target)
        return;
    IdleManager* manager = IdleManager::Instance();
    if (!manager || !manager->TryRemoveMoney(target->CurrentPrice()))
        return;
    // An authored level of -1 counts as 0; raising the raw -1 to 0 would take the money for nothing.
    target->SetLevel(std::max(target->Level(), 0) + 1);
    IdleFramework::SaveManager<IdleFramework::SaveData>::SetDirty(target);
    target->onUpgrade.Invoke(target);
    onUpgrade.Invoke();
    PlayCoinEffect();
    if (UIManager* ui = UIManager::Instance()) {
        ui->UpdateMainUI();
        ui->UpdateUpgradeUI();
    }
    UpdateInfo();
}

void UpgradePanel::Deactivate() {
    SetBuyable(false);
}

void UpgradePanel::PlayCoinEffect() {
    if (coinVFX.IsEmpty())
        return;
    platform::Transform* parent = GetTransform().Parent();
    platform::Transform* grandparent = parent ? parent->Parent() : nullptr;
    platform::SceneObject& effect =
        GetScene().Instantiate(coinVFX, GetTransform().Position(), glm::quat(1, 0, 0, 0), grandparent);
    GetScene().Destroy(effect, kCoinEffectSeconds);
}
