/*
 * Runs the strip from Update: every quarter second Refresh checks whether the current goal was
 * bought, rewards it and picks the next, while the panel and the compass are brought up to date
 * each frame. These steps share current_, and pointLeft_ holds the compass time left. While the
 * tutorial runs or the other panel shows, picking and pointing pause, but the done notice still
 * times out.
 */
#include "ui/GoalStrip.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/Extensions.h"
#include "idle/IdleManager.h"
#include "onboarding/OnboardingManager.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace {

// Goals are picked again a few times a second: the market changes with every coin and catch.
constexpr float kRefreshSeconds = 0.25f;
constexpr float kCompassScaleSeconds = 0.3f;

// Used every frame, so an object already in the wanted state is left alone.
void Show(platform::SceneObject* object, bool shown) {
    if (object && object->ActiveSelf() != shown)
        object->SetActive(shown);
}

void SetText(platform::TextLabel* label, const std::string& text) {
    if (label && label->Text() != text)
        label->SetText(text);
}

bool TutorialRunning() {
    const OnboardingManager* tutorial = OnboardingManager::Instance();
    return tutorial && tutorial->Active();
}

}  // namespace

void GoalStrip::OnEnable() {
    if (platform::Button* tapped = button.Get()) {
        // Remembered so that OnDisable unsubscribes from this same button even if the field has
        // changed meanwhile.
        listenedButton_ = tapped;
        clickListener_ = tapped->OnClick().AddListener([this] { PointAtGoal(); });
    }
    // The next Update that gets past the tutorial check picks a goal at once.
    refreshIn_ = 0;
}

void GoalStrip::OnDisable() {
    if (platform::Button* tapped = listenedButton_.Get())
        tapped->OnClick().RemoveListener(clickListener_);
    listenedButton_ = nullptr;
}

void GoalStrip::PointAtGoal() {
    if (!current_.IsSet() || !current_.place)
        return;
    pointLeft_ = pointSeconds;
    ShowCompass(true);
}

void GoalStrip::Update() {
    const float dt = platform::Time::deltaTime();
    // The time is only reduced while positive, so the notice is hidden once, on the frame that
    // reaches zero.
    if (doneLeft_ > 0 && (doneLeft_ -= dt) <= 0)
        Show(doneNotice.Get(), false);
    const platform::SceneObject* other = giveWayTo.Get();
    if (TutorialRunning() || (other && other->ActiveInHierarchy())) {
        Show(panel.Get(), false);
        return;
    }
    if ((refreshIn_ -= dt) <= 0) {
        refreshIn_ = kRefreshSeconds;
        Refresh();
    }
    ShowGoal();
    UpdateCompass();
}

void GoalStrip::Refresh() {
    // Must come before picking: the pick below replaces current_, and a purchase not yet noticed
    // would go without its reward.
    if (current_.IsSet() && current_.Reached())
        Celebrate();
    Goal next = PickGoal(GetScene());
    if (!next.SameAs(current_))
        pointLeft_ = 0;
    else
        next.level = current_.level;  // the level it was picked at tells when it is bought
    current_ = std::move(next);
}

void GoalStrip::Celebrate() {
    ++goalsDone_;
    if (IdleFramework::IdleManager* economy = IdleFramework::IdleManager::Instance())
        economy->AddXp(goalXp);
    SetText(doneText.Get(), "Goal done  +" + IdleFramework::Extensions::FormatCoins(goalXp) + " xp");
    if (platform::SceneObject* notice = doneNotice.Get()) {
        Show(notice, true);
        notice->GetTransform().SetLocalScale(glm::vec3(0.6f));
        platform::DOScale(notice->GetTransform(), 1.0f, 0.3f)
            .SetEase(platform::Ease::OutBack)
            .SetLink(*notice);
    }
    doneLeft_ = doneSeconds;
    // Clearing the goal keeps the same purchase from being counted again.
    current_ = {};
}

void GoalStrip::ShowGoal() {
    Show(panel.Get(), current_.IsSet());
    if (!current_.IsSet())
        return;
    const IdleFramework::IdleManager* economy = IdleFramework::IdleManager::Instance();
    const float money = economy ? economy->CurrentMoney() : 0;
    SetText(titleText.Get(), current_.title);
    SetText(priceText.Get(), IdleFramework::Extensions::FormatCoins(current_.price));
    if (platform::RectTransform* fill = progressFill.Get()) {
        // With a price of 200 and 50 in hand the share is 0.25. Money beyond the price stays at 1,
        // and a price of 0 shows a full bar without dividing.
        const float share = current_.price > 0 ? std::clamp(money / current_.price, 0.0f, 1.0f) : 1.0f;
        fill->SetAnchorMax({share, 1.0f});
    }
}

void GoalStrip::UpdateCompass() {
    platform::SceneObject* needle = compass.Get();
    const platform::SceneObject* place = current_.place.Get();
    if (pointLeft_ > 0 && needle && place) {
        pointLeft_ -= platform::Time::deltaTime();
        platform::Transform& placement = needle->GetTransform();
        glm::vec3 direction = place->GetTransform().Position() - placement.Position();
        // Height is dropped, so the needle turns level and the distance to the goal is measured
        // along the ground.
        direction.y = 0;
        if (glm::length(direction) < arrivedDistance)
            pointLeft_ = 0;
        else
            placement.LookAt(placement.Position() + direction, glm::vec3(0, 1, 0));
    } else {
        pointLeft_ = 0;
    }
    ShowCompass(pointLeft_ > 0);
}

void GoalStrip::ShowCompass(bool shown) {
    platform::SceneObject* needle = compass.Get();
    // UpdateCompass calls this every frame; without this check a new tween would start each time.
    if (!needle || shown == compassShown_)
        return;
    compassShown_ = shown;
    if (shown) {
        Show(needle, true);
        needle->GetTransform().SetLocalScale(glm::vec3(0.0f));
    }
    platform::Ref<platform::SceneObject> kept(*needle);
    platform::DOScale(needle->GetTransform(), shown ? 1.0f : 0.0f, kCompassScaleSeconds)
        .SetLink(*needle)
        .OnComplete([kept, shown] {
            // Hiding waits until the shrink has finished; switching the needle off earlier would
            // cut the animation short.
            if (kept && !shown)
                kept->SetActive(false);
        });
}
