#pragma once

#include <vector>

#include "foundation/MainOverlay.h"
#include "foundation/Singleton.h"
#include "platform/events/Event.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tween.h"

namespace platform {
class Image;
class SceneObject;
class TextLabel;
class Transform;
}  // namespace platform

namespace IdleFramework {
class UpgradeController;
}  // namespace IdleFramework

class UpgradePanel;

// The main overlay: the hunting level, the money with its icon, the caught-creature counter, the notice
// that nothing more can be caught, the upgrade canvas and the two unlock notices. Other folders ask it to
// refresh; it also follows the money and the hunting upgrade, so a collected coin shows at once.
class UIManager : public Singleton<UIManager>, public MainOverlay {
public:
    static constexpr const char* kHuntingUpgradeId = "player_hunting_level";
    // How long the money counter takes to count up to coins that came in.
    static constexpr float kCountSeconds = 0.45f;
    // How long the "group full" notice stays before it fades, and how long the fade takes.
    static constexpr float kMaxNoticeSeconds = 2.5f;
    static constexpr float kMaxNoticeFadeSeconds = 0.4f;

    platform::Ref<platform::SceneObject> mainCanvas;
    platform::Ref<platform::TextLabel> levelText;
    platform::Ref<platform::TextLabel> moneyText;
    platform::Ref<platform::TextLabel> creatureText;
    platform::Ref<platform::Image> moneyIcon;
    platform::Ref<platform::SceneObject> maxText;
    platform::Ref<platform::SceneObject> upgradeCanvas;
    std::vector<platform::Ref<UpgradePanel>> upgradePanels;
    platform::Ref<platform::SceneObject> unlockUI;
    std::vector<platform::Ref<platform::SceneObject>> unlockableCreatures;
    platform::Ref<platform::TextLabel> huntingLevelText;
    platform::Ref<platform::SceneObject> specialUnlockUI;
    platform::Ref<platform::TextLabel> specialHuntingLevelText;

    static void Fields(platform::FieldList<UIManager>& f);

    platform::Image* MoneyIcon() const override { return moneyIcon.Get(); }
    std::shared_ptr<platform::Texture> IconPicture(const std::string& name) const override;
    platform::Transform* MainCanvas() const override;
    IdleFramework::UpgradeController* HuntingUpgrade() const { return huntingUpgrade.Get(); }

    void UpdateMainUI() override;
    void UpdateUpgradeUI();
    void ActivateUpgradeUI(bool active);
    void ActivateMaxUI(bool active) override;
    void ActivateUnlockUI(int index);
    void ActivateSpecialUnlockUI();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    IdleFramework::UpgradeController* FindHuntingUpgrade();
    std::string HuntingLevel();
    std::string CreatureCount(bool canCapture);
    // Follows the money's and the hunting level's changes; rebinds when the economy was rebuilt.
    void FollowChanges();
    void StopFollowing();
    void PunchMoney();
    void CountMoneyUp(float money);
    void ShowMaxNoticeBriefly();
    void ShowMoney(float money);

    platform::Ref<IdleFramework::UpgradeController> huntingUpgrade;
    struct Binding {
        platform::Ref<platform::Component> source;
        platform::Event<>* event = nullptr;
        platform::ListenerId listener = 0;
    };
    std::vector<Binding> bindings_;
    float shownMoney_ = -1;   // the balance last seen
    float countedMoney_ = 0;  // the figure on the counter, behind the balance while it counts up
    platform::Tween moneyPunch_;
    platform::Tween moneyCount_;
    platform::Tween maxNoticeTween_;
    int maxNoticeGroup_ = -1;  // the group (followers, capacity) the notice last showed for
};
