#pragma once

#include <map>
#include <string>
#include <vector>

#include "persistence/ISavedEntityListener.h"
#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Template.h"
#include "platform/tween/Tween.h"

namespace platform {
template <typename T>
class FieldList;
class Camera;
class RectTransform;
class SceneObject;
class TextLabel;
}  // namespace platform

class OnboardingAction;
class OnboardingReference;

// Runs the tutorial: the action components below it, in hierarchy order, one at a time. The index of
// the current action is stored (under "onboarding_action_index") in the preference store and in the
// save, so a restart resumes there; the actions before it count as done and are not run again. The
// save's index wins at load, since it belongs to the world the save restores: a preference store lost
// over an advanced save does not replay the tutorial, and a new game (no save, or one kept aside as
// unreadable) starts it over. While an action has a target, a compass in the world points at it when
// it is off screen; without a target a screen arrow may show.
class OnboardingManager : public platform::Component, public IdleFramework::ISavedEntityListener {
public:
    static constexpr const char* kIndexKey = "onboarding_action_index";

    std::vector<platform::Ref<OnboardingAction>> actions;
    int actionIndex = -1;
    platform::Template arrow3D;
    platform::Ref<platform::RectTransform> arrow;
    platform::Ref<platform::SceneObject> compass;
    platform::Ref<platform::SceneObject> compassArrow;
    float minCompassDistance = 0;
    // A step of the tutorial completed in play (for the scene's sound).
    platform::Event<> onGoalDone;
    // The current step's hint on screen: the panel shows while the step has one, where the scene put it
    // or, while the step's target shows at that place, mirrored to the other end of the screen.
    platform::Ref<platform::SceneObject> hintPanel;
    platform::Ref<platform::TextLabel> hintText;
    // Panels the hint gives way to while they are open (the upgrade canvas, whose cards it would cover
    // on a landscape screen); the cards in front of the player say what to do meanwhile.
    std::vector<platform::Ref<platform::SceneObject>> hintGivesWayTo;
    // Raised once when the last step of a running tutorial is done (not when a save loads past it).
    platform::Event<> onTutorialDone;

    static void Fields(platform::FieldList<OnboardingManager>& f);

    static OnboardingManager* Instance() { return instance_.Get(); }
    const platform::Template& Arrow3D() const { return arrow3D; }

    bool TryGetReference(const std::string& id, OnboardingReference*& reference) const;
    void SetReference(OnboardingReference& reference);
    void UnsetReference(OnboardingReference& reference);

    // Rebuilds the list from the actions on this object and its active descendants, in hierarchy order,
    // and names each action's object "<position>. <Name>".
    void UpdateActions();
    void Complete();
    void PreviousAction();

    OnboardingAction* CurrentAction() const;
    bool Active() const { return CurrentAction() != nullptr; }
    bool CompassShown() const { return showCompass_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SaveState(IdleFramework::SavedEntityData& saveData) override;
    void LoadSavedState(IdleFramework::SavedEntityData& saveData) override;

private:
    // Makes index (brought into the list's range) the current action, the ones before it done; once
    // the tutorial runs, the action that was current lets go and the new one is executed.
    void MoveTo(int index);
    void MarkDone();
    bool StartsNewGame();
    void ExecuteCurrent();
    void ShowHint(OnboardingAction* action);
    void NextAction();
    // Writes the index to the preference store and marks it for the next save.
    void StoreIndex();
    void StoreIndexInPreferences();
    void Listen(OnboardingAction& action);
    void StopListening(OnboardingAction& action);
    void UpdatePointers();
    void HidePointers();
    void StartBobbing();
    void PlaceArrow(glm::vec2 screenPoint, float depth, float degrees);
    // Empty when the target is off screen or there is none.
    void KeepHintOffTarget(const std::vector<glm::vec2>& targetScreenPoints);
    glm::vec2 PlayerScreenPoint(const platform::Camera& view) const;

    static inline platform::Ref<OnboardingManager> instance_;
    std::map<std::string, platform::Ref<OnboardingReference>> references;
    platform::Ref<platform::Camera> camera;
    platform::TweenHandle arrowTween;
    platform::TweenHandle compassArrowTween;
    bool showCompass_ = false;
    bool started_ = false;
    bool hintMirrored_ = false;
    bool pointersReleased_ = false;
    std::string hintShown_;
    platform::Ref<OnboardingAction> listened_;
    platform::ListenerId doneListener_ = 0;
};
