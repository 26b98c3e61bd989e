#pragma once

#include <glm/glm.hpp>

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Template.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiEvent.h"

namespace platform {
template <typename T>
class FieldList;
class Button;
class Image;
class SceneObject;
class TextLabel;
}  // namespace platform

namespace IdleFramework {
class UpgradeController;
}  // namespace IdleFramework

// One card of the upgrade canvas: the upgrade's icon, the level held and the one the next purchase reaches,
// its price or the maxed block, and the buy button. It refreshes whenever it becomes enabled, and while
// enabled whenever its upgrade changes (a level, or the tutorial unlocking it while the canvas is open). A
// locked upgrade is not for sale.
class UpgradePanel : public platform::Component {
public:
    static constexpr float kCoinEffectSeconds = 2.5f;
    // How long a refused tap shows the coins still missing in place of the price.
    static constexpr float kMissingSeconds = 1.5f;
    // A purchase: the card flashes warm and swells, and sparks burst out of it.
    static constexpr float kFlashSeconds = 0.35f;
    static constexpr glm::vec4 kFlashColor{1.0f, 0.93f, 0.55f, 1.0f};
    static constexpr int kBurstSparks = 10;
    static constexpr float kBurstSeconds = 0.6f;
    static constexpr float kBurstReach = 260.0f;
    static constexpr float kSparkSize = 44.0f;

    platform::Ref<platform::Image> upgradeIcon;
    platform::Ref<platform::Image> coinIcon;
    platform::Ref<platform::TextLabel> upgradeLevel;
    platform::Ref<platform::TextLabel> upgradeCost;
    platform::Ref<platform::Button> upgradeBtn;
    platform::Ref<platform::SceneObject> disable;
    platform::Ref<platform::SceneObject> buyInfo;
    platform::Ref<platform::SceneObject> maxedInfo;
    platform::Template coinVFX;
    platform::Event<> onUpgrade;
    platform::Ref<IdleFramework::UpgradeController> upgrade;

    static void Fields(platform::FieldList<UpgradePanel>& f);

    void UpdateInfo();
    void BuyUpgrade();
    void Deactivate();

    void OnEnable() override;
    void OnDisable() override;

private:
    void SetBuyable(bool buyable);
    void PlayCoinEffect();
    void Flash();
    void Burst();
    // A tap on a card too dear for the money: the buy block shakes and tells the coins still missing.
    void SayWhyNot();
    void ShakeBuyBlock();

    platform::Ref<platform::Button> listenedButton_;
    platform::UiEvent<>::ListenerHandle clickListener_ = 0;
    platform::UiEvent<>::ListenerHandle refusedListener_ = 0;
    platform::Tween shake_;
    platform::Tween flash_;
    platform::Tween restorePrice_;
    platform::Ref<IdleFramework::UpgradeController> listenedUpgrade_;
    platform::ListenerId changeListener_ = 0;
};
