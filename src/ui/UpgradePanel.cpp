/*
 * Runs one upgrade card from display to purchase. UpdateInfo derives the whole look from the
 * upgrade and the current money, and runs on enabling, on upgrade changes, after a purchase and
 * when a refusal message runs out. A click goes to BuyUpgrade, which pays, raises the level, marks
 * the save, tells listeners and starts the effects; a refused tap goes to SayWhyNot, which briefly
 * replaces the price. Listeners live from OnEnable to OnDisable, and the tweens for shake, flash
 * and price are kept so that they can be stopped.
 */
#include "ui/UpgradePanel.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "foundation/Extensions.h"
#include "foundation/PanelParts.h"
#include "idle/IdleManager.h"
#include "idle/UpgradeController.h"
#include "persistence/SaveImplementation.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "ui/IconLibrary.h"
#include "ui/UIManager.h"

using IdleFramework::IdleManager;
using IdleFramework::UpgradeController;

// Each object listened to is remembered, so OnDisable detaches from that same object even if
// upgradeBtn or upgrade has been pointed elsewhere since. The callbacks capture this directly, so
// they must not outlive the enabled period.
void UpgradePanel::OnEnable() {
    if (platform::Button* button = upgradeBtn.Get()) {
        listenedButton_ = button;
        clickListener_ = button->OnClick().AddListener([this] { BuyUpgrade(); });
        refusedListener_ = button->OnRefused().AddListener([this] { SayWhyNot(); });
    }
    if (UpgradeController* target = upgrade.Get()) {
        listenedUpgrade_ = target;
        changeListener_ = target->onInvalidate.AddListener([this] { UpdateInfo(); });
    }
    // Changes made while the card was disabled were not heard, so it catches up here.
    UpdateInfo();
}

void UpgradePanel::OnDisable() {
    if (platform::Button* button = listenedButton_.Get()) {
        button->OnClick().RemoveListener(clickListener_);
        button->OnRefused().RemoveListener(refusedListener_);
    }
    listenedButton_ = nullptr;
    // Killed with completion: the last step has zero offset, which puts the buy block back at
    // rest.
    shake_.Kill(true);
    flash_.Kill(true);  // a card closed mid-flash comes back in its own colour
    // Not completed, so UpdateInfo does not run on a card being disabled; the next OnEnable
    // restores the price anyway.
    restorePrice_.Kill();
    if (UpgradeController* target = listenedUpgrade_.Get())
        target->onInvalidate.RemoveListener(changeListener_);
    listenedUpgrade_ = nullptr;
}

// Keeps the cover and the button in step: the cover shows exactly when the button is off.
void UpgradePanel::SetBuyable(bool buyable) {
    Show(disable, !buyable);
    if (platform::Button* button = upgradeBtn.Get())
        button->SetInteractable(buyable);
}

void UpgradePanel::UpdateInfo() {
    // Starts from buyable, and the branches below only take that away, so nothing from an earlier
    // state lingers.
    SetBuyable(true);
    UpgradeController* target = upgrade.Get();
    // A card without an upgrade hides its whole object.
    if (!target) {
        GetSceneObject().SetActive(false);
        return;
    }
    // The level held and the one the purchase reaches; a maxed card shows only the level held.
    const bool maxed = target->MaxLevel() >= 0 && target->CurrentLevel() >= target->MaxLevel();
    // A negative MaxLevel means no cap. With a cap of 5, level 4 reads "4 → 5" with a price, and
    // level 5 reads "5" with the maxed block.
    SetText(upgradeLevel, maxed ? std::to_string(target->CurrentLevel())
                                : std::to_string(target->CurrentLevel()) + " → " +
                                      std::to_string(target->CurrentLevel() + 1));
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
        // Only the button is switched off here: SetBuyable(false) would also lay the disabled
        // cover over the maxed block.
        if (platform::Button* button = upgradeBtn.Get())
            button->SetInteractable(false);
    }
    if (platform::Image* icon = upgradeIcon.Get())
        icon->SetTexture(IconLibrary::Get(target->Icon()));
}

// Tests only the money. The level cap and the lock are kept by the button state that UpdateInfo
// sets, so a caller other than the button has to respect them itself.
void UpgradePanel::BuyUpgrade() {
    UpgradeController* target = upgrade.Get();
    if (!target)
        return;
    IdleManager* manager = IdleManager::Instance();
    // Payment comes first, at the price of the level still held; if it fails, nothing has changed.
    if (!manager || !manager->TryRemoveMoney(target->CurrentPrice()))
        return;
    // An authored level of -1 counts as 0; raising the raw -1 to 0 would take the money for nothing.
    target->SetLevel(std::max(target->Level(), 0) + 1);
    // Marked after the level is raised and before listeners run.
    IdleFramework::SaveManager<IdleFramework::SaveData>::SetDirty(target);
    target->onUpgrade.Invoke(target);
    onUpgrade.Invoke();
    PlayCoinEffect();
    Flash();
    Burst();
    if (UIManager* ui = UIManager::Instance()) {
        ui->UpdateMainUI();
        ui->UpdateUpgradeUI();
    }
    // The money has dropped and the next price may differ, so the card is judged again once all
    // listeners are done.
    UpdateInfo();
}

void UpgradePanel::Deactivate() {
    SetBuyable(false);
}

// Speaks up only when money is what is lacking: a locked or maxed upgrade stays silent.
void UpgradePanel::SayWhyNot() {
    const UpgradeController* target = upgrade.Get();
    const IdleManager* manager = IdleManager::Instance();
    if (!target || !manager || !target->Unlocked() ||
        (target->MaxLevel() >= 0 && target->CurrentLevel() >= target->MaxLevel()))
        return;
    // Rounded up so the figure is enough: a price of 100 with 37.5 held shows 63, not 62.
    const float missing = std::ceil(target->CurrentPrice() - manager->CurrentMoney());
    if (missing <= 0)
        return;
    SetText(upgradeCost, IdleFramework::Extensions::FormatCoins(missing) + " more");
    ShakeBuyBlock();
    // A repeated tap restarts the wait: tapped again after 1 second, the message stays until 2.5
    // seconds after the first tap.
    restorePrice_.Kill();
    platform::Ref<UpgradePanel> self(this);
    restorePrice_ = platform::DelayedCall(kMissingSeconds, [self] {
                        if (self)
                            self->UpdateInfo();
                    }).SetLink(GetSceneObject());
}

void UpgradePanel::ShakeBuyBlock() {
    platform::SceneObject* block = buyInfo.Get();
    platform::RectTransform* rect = block ? block->GetComponent<platform::RectTransform>() : nullptr;
    if (!rect)
        return;
    shake_.Kill(true);  // back to the rest position before shaking again
    constexpr float kWidth = 22, kSwings = 3, kSeconds = 0.4f;
    // Read after the kill above; taken in mid-shake, the offset would become the new rest position
    // and the block would wander.
    const glm::vec2 rest = rect->AnchoredPosition();
    platform::Ref<platform::RectTransform> shaken(rect);
    shake_ =
        platform::DOValue(0, 1, kSeconds,
                          [shaken, rest](float t) {
                              if (platform::RectTransform* moved = shaken.Get()) {
                                  // Three full swings that die away linearly: at t = 1/12 the sine
                                  // peaks and the offset is 22 * 11/12, about 20 units, and at t =
                                  // 1 it is zero.
                                  const float swing = std::sin(t * kSwings * 2 * std::numbers::pi_v<float>);
                                  moved->SetAnchoredPosition(rest + glm::vec2(kWidth * swing * (1 - t), 0));
                              }
                          })
            .SetEase(platform::Ease::Linear)
            .SetLink(*block);
}

void UpgradePanel::PlayCoinEffect() {
    if (coinVFX.IsEmpty())
        return;
    platform::Transform* parent = GetTransform().Parent();
    // Hung two levels above the card, so the effect does not swell with it in Flash.
    platform::Transform* grandparent = parent ? parent->Parent() : nullptr;
    platform::SceneObject& effect =
        GetScene().Instantiate(coinVFX, GetTransform().Position(), glm::quat(1, 0, 0, 0), grandparent);
    GetScene().Destroy(effect, kCoinEffectSeconds);
}

// The bought card lights up warm and swells for a moment; its own colour comes back at the end.
void UpgradePanel::Flash() {
    // A flash already running is left alone: starting another would record the tinted colour as
    // the one to return to. The scale is written outright, so the card has to rest at scale 1.
    platform::Image* card = GetComponent<platform::Image>();
    if (!card || flash_.IsActive())
        return;
    const glm::vec4 rest = card->Color();
    platform::Ref<platform::Image> lit(card);
    platform::Ref<platform::SceneObject> swelling(GetSceneObject());
    flash_ = platform::DOValue(0, 1, kFlashSeconds,
                               [lit, swelling, rest](float t) {
                                   // Rises from 0 to 1 at half time and falls back; at the peak
                                   // the card has the full flash colour and scale 1.06.
                                   const float glow = std::sin(t * std::numbers::pi_v<float>);
                                   if (platform::Image* image = lit.Get())
                                       image->SetColor(glm::mix(rest, kFlashColor, glow));
                                   if (platform::SceneObject* object = swelling.Get())
                                       object->GetTransform().SetLocalScale(glm::vec3(1.0f + 0.06f * glow));
                               })
                 .SetEase(platform::Ease::Linear)
                 .SetLink(GetSceneObject())
                 .OnComplete([lit, swelling, rest] {
                     // Sets the exact resting values, also when OnDisable completes the flash
                     // early.
                     if (platform::Image* image = lit.Get())
                         image->SetColor(rest);
                     if (platform::SceneObject* object = swelling.Get())
                         object->GetTransform().SetLocalScale(glm::vec3(1.0f));
                 });
}

// Sparks fly out from the card's middle and fade; they take no taps.
void UpgradePanel::Burst() {
    platform::Scene& scene = GetScene();
    const auto spark = IconLibrary::Get("spark");
    for (int i = 0; i < kBurstSparks; ++i) {
        platform::SceneObject& object = scene.CreateObject("Spark", &GetTransform());
        object.SetLayer(GetSceneObject().Layer());
        auto& rect = object.AddComponent<platform::RectTransform>();
        // Anchored to the card's middle, so an anchored position of zero is the burst's centre.
        rect.SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
        rect.SetSizeDelta(glm::vec2(kSparkSize));
        auto& image = object.AddComponent<platform::Image>();
        image.SetTexture(spark);
        image.SetRaycastTarget(false);
        // With ten sparks they stand 36 degrees apart, and the 0.3 turns the ring so the first
        // lies at 10.8 degrees, not flat along the axis. The reach is 260 across and 182 up and
        // down.
        const float angle = 2.0f * std::numbers::pi_v<float> * (static_cast<float>(i) + 0.3f) / kBurstSparks;
        const glm::vec2 way =
            glm::vec2(std::cos(angle), std::sin(angle)) * glm::vec2(kBurstReach, kBurstReach * 0.7f);
        platform::Ref<platform::RectTransform> flying(&rect);
        platform::Ref<platform::Image> fading(&image);
        // The eased value drives both flight and fade: at half time OutCubic gives 0.875, so a
        // spark has covered most of its way and its alpha is about 0.23.
        platform::DOValue(0, 1, kBurstSeconds,
                          [flying, fading, way](float t) {
                              if (platform::RectTransform* moved = flying.Get())
                                  moved->SetAnchoredPosition(way * t);
                              if (platform::Image* shown = fading.Get())
                                  shown->SetAlpha(1.0f - t * t);
                          })
            .SetEase(platform::Ease::OutCubic)
            .SetLink(object);
        // Lifetime equals the tween's length. Each spark belongs to its own burst, so quick
        // purchases can overlap.
        scene.Destroy(object, kBurstSeconds);
    }
}
