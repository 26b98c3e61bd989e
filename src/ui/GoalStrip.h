#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/UiEvent.h"
#include "ui/GoalPicker.h"

namespace platform {
template <typename T>
class FieldList;
class Button;
class RectTransform;
class SceneObject;
class TextLabel;
}  // namespace platform

// The strip under the top bar once the tutorial is over: the next thing worth buying, its price and a
// bar of the money towards it. A tap points the compass at it for a while; buying it shows "Goal done"
// with the experience it gives.
class GoalStrip : public platform::Component {
public:
    platform::Ref<platform::SceneObject> panel;
    platform::Ref<platform::TextLabel> titleText;
    platform::Ref<platform::TextLabel> priceText;
    // Stretched across its track by the share of the price the player holds.
    platform::Ref<platform::RectTransform> progressFill;
    platform::Ref<platform::Button> button;
    platform::Ref<platform::SceneObject> doneNotice;
    platform::Ref<platform::TextLabel> doneText;
    platform::Ref<platform::SceneObject> compass;
    // A panel that takes the strip's place while it shows (the upgrade canvas).
    platform::Ref<platform::SceneObject> giveWayTo;
    float goalXp = 10;
    float pointSeconds = 8;
    float doneSeconds = 2.5f;
    // The compass hides once the player is this close to the goal.
    float arrivedDistance = 4;

    static void Fields(platform::FieldList<GoalStrip>& f);

    const Goal& Current() const { return current_; }
    int GoalsDone() const { return goalsDone_; }
    bool Pointing() const { return pointLeft_ > 0; }
    void PointAtGoal();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Refresh();
    void Celebrate();
    void ShowGoal();
    void UpdateCompass();
    void ShowCompass(bool shown);

    Goal current_;
    int goalsDone_ = 0;
    float refreshIn_ = 0;
    float pointLeft_ = 0;
    float doneLeft_ = 0;
    bool compassShown_ = false;
    platform::Ref<platform::Button> listenedButton_;
    platform::UiEvent<>::ListenerHandle clickListener_ = 0;
};
