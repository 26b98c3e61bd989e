#include "onboarding/OnboardingManager.h"

#include <algorithm>
#include <cmath>

#include "foundation/GameManager.h"
#include "foundation/HudBand.h"
#include "foundation/PanelParts.h"
#include "onboarding/OnboardingAction.h"
#include "persistence/SaveManager.h"
#include "persistence/SavedEntityImplementation.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/Preferences.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace {

constexpr float kBobSeconds = 0.65f;
constexpr float kCompassScaleSeconds = 0.3f;

// The same place measured from the opposite (top or bottom) edge of the parent.
void MirrorVertically(platform::RectTransform& rect) {
    // Applied twice this gives the starting layout again, so one call serves both for going away
    // and for coming back.
    auto flip = [](glm::vec2 v) { return glm::vec2(v.x, 1.0f - v.y); };
    const glm::vec2 anchorMin = rect.AnchorMin();
    // Since 1 - y reverses the order, the flipped maximum becomes the new minimum: anchors from y
    // 0.8 to 1 turn into 0 to 0.2.
    rect.SetAnchors(flip(rect.AnchorMax()), flip(anchorMin));
    rect.SetPivot(flip(rect.Pivot()));
    const glm::vec2 position = rect.AnchoredPosition();
    rect.SetAnchoredPosition({position.x, -position.y});
}

// Falls back to 0, the first action, when there is no preference store or no stored index.
int StoredIndex() {
    return platform::Preferences::HasCurrent()
               ? platform::Preferences::Current().GetInt(OnboardingManager::kIndexKey, 0)
               : 0;
}

// Walks depth first, an object's own actions before those of its children. An inactive object cuts
// off its whole branch, but the root is taken even when inactive.
void CollectActions(platform::Transform& node, bool isRoot,
                    std::vector<platform::Ref<OnboardingAction>>& out) {
    if (!isRoot && !node.Owner().ActiveSelf())
        return;
    std::vector<OnboardingAction*> own;
    node.Owner().GetComponents(own);
    for (OnboardingAction* action : own)
        out.emplace_back(action);
    for (platform::Transform* child : node.Children())
        CollectActions(*child, false, out);
}

}  // namespace

void OnboardingManager::Awake() {
    if (OnboardingManager* existing = Instance(); existing && existing != this) {
        GetScene().Destroy(GetSceneObject());
        return;
    }
    instance_ = this;
    if (actions.empty())
        UpdateActions();
    const int count = static_cast<int>(actions.size());
    // A list that became shorter than the stored index means the tutorial is finished.
    actionIndex = std::clamp(StoredIndex(), 0, count);
    camera = platform::Camera::Main();
    MarkDone();
    IdleFramework::SaveManager<IdleFramework::SaveData>::AddListener(this);
}

void OnboardingManager::MarkDone() {
    for (size_t i = 0; i < actions.size(); ++i) {
        if (OnboardingAction* action = actions[i].Get())
            action->SetIsDone(static_cast<int>(i) < actionIndex);
    }
}

void OnboardingManager::Start() {
    for (const auto& action : actions) {
        if (action)
            action->Init();
    }
    started_ = true;
    ExecuteCurrent();
}

void OnboardingManager::SaveState(IdleFramework::SavedEntityData& saveData) {
    saveData.SetValue(kIndexKey, actionIndex);
}

void OnboardingManager::LoadSavedState(IdleFramework::SavedEntityData& saveData) {
    if (saveData.data.Contains(kIndexKey))
        MoveTo(saveData.GetValue(kIndexKey, actionIndex));
    else if (StartsNewGame())
        MoveTo(0);
    // Otherwise a save from before the index was kept in it: the preference store's index stays.
}

bool OnboardingManager::StartsNewGame() {
    auto* entity = GetSceneObject().GetComponentInParent<IdleFramework::SavedEntityImplementation>(true);
    const auto* save = entity ? entity->SaveManager() : nullptr;
    return save && save->StartedNewGame();
}

void OnboardingManager::MoveTo(int index) {
    index = std::clamp(index, 0, static_cast<int>(actions.size()));
    if (index == actionIndex)
        return;
    OnboardingAction* running = started_ ? CurrentAction() : nullptr;
    if (running) {
        running->SetIsCurrent(false);
        StopListening(*running);
    }
    actionIndex = index;
    MarkDone();
    StoreIndexInPreferences();
    if (started_)
        ExecuteCurrent();
}

void OnboardingManager::OnDestroy() {
    // Goes by listened_ and not by the index, since that is the action whose event holds the
    // listener.
    if (OnboardingAction* action = listened_.Get())
        StopListening(*action);
    HidePointers();
    if (instance_.Get() == this)
        instance_ = nullptr;
}

// Leaves actionIndex untouched, so after a rebuild the same number selects from the new list.
// Positions count from 0, and an object with several actions ends up with the name of the last
// one.
void OnboardingManager::UpdateActions() {
    actions.clear();
    CollectActions(GetTransform(), true, actions);
    for (size_t i = 0; i < actions.size(); ++i) {
        if (OnboardingAction* action = actions[i].Get())
            action->GetSceneObject().SetName(std::to_string(i) + ". " + action->Name());
    }
}

// Null for the -1 before Awake(), for an index past the end and for an entry whose action no
// longer exists.
OnboardingAction* OnboardingManager::CurrentAction() const {
    if (actionIndex < 0 || actionIndex >= static_cast<int>(actions.size()))
        return nullptr;
    return actions[actionIndex].Get();
}

// An id whose registered object is gone counts as not found. The output is written either way, as
// null on failure.
bool OnboardingManager::TryGetReference(const std::string& id, OnboardingReference*& reference) const {
    const auto found = references.find(id);
    reference = found == references.end() ? nullptr : found->second.Get();
    return reference != nullptr;
}

void OnboardingManager::SetReference(OnboardingReference& reference) {
    // Indexing creates an empty slot for a new id; a slot whose reference has died is empty as
    // well and can be taken over.
    platform::Ref<OnboardingReference>& slot = references[reference.Id()];
    // The first one registered under an id stays.
    if (!slot)
        slot = &reference;
}

void OnboardingManager::UnsetReference(OnboardingReference& reference) {
    const auto found = references.find(reference.Id());
    // A reference that came second under a shared id must not remove the first one's entry, so
    // only its own entry or a dead one is erased.
    if (found != references.end() && (found->second.Get() == &reference || !found->second))
        references.erase(found);
}

void OnboardingManager::Listen(OnboardingAction& action) {
    listened_ = &action;
    platform::Ref<OnboardingManager> self(this);
    doneListener_ = action.onActionDone.AddListener([self] {
        if (!self)
            return;
        self->onGoalDone.Invoke();
        self->NextAction();
    });
}

void OnboardingManager::StopListening(OnboardingAction& action) {
    // doneListener_ is an id in the event of listened_ only, so it must not be used to remove a
    // listener from another action's event.
    if (listened_.Get() == &action)
        action.onActionDone.RemoveListener(doneListener_);
    listened_ = nullptr;
}

void OnboardingManager::ExecuteCurrent() {
    OnboardingAction* action = CurrentAction();
    ShowHint(action);
    if (!action)
        return;
    action->SetIsCurrent(true);
    // The listener has to be in place before Execute(), because an action whose condition already
    // holds can complete inside that call. NextAction() then runs nested in here, so nothing after
    // Execute() may assume that this action is still current.
    Listen(*action);
    action->Execute();
}

void OnboardingManager::ShowHint(OnboardingAction* action) {
    const std::string hint = action ? action->CurrentHint() : std::string();
    if (platform::TextLabel* text = hintText.Get(); text && !hint.empty() && hint != hintShown_)
        text->SetText(hint);
    hintShown_ = hint;
    const bool giveWay = std::any_of(hintGivesWayTo.begin(), hintGivesWayTo.end(),
                                     [](const auto& other) { return other && other->ActiveInHierarchy(); });
    const bool shown = !hint.empty() && !giveWay;
    if (platform::SceneObject* panel = hintPanel.Get(); panel && panel->ActiveSelf() != shown)
        panel->SetActive(shown);
}

void OnboardingManager::NextAction() {
    OnboardingAction* finished = CurrentAction();
    if (finished) {
        finished->SetIsCurrent(false);
        finished->SetIsDone(true);
        StopListening(*finished);
    }
    ++actionIndex;
    StoreIndex();
    ExecuteCurrent();
    if (finished && actionIndex == static_cast<int>(actions.size()))
        onTutorialDone.Invoke();
}

void OnboardingManager::StoreIndex() {
    StoreIndexInPreferences();
    IdleFramework::SaveManager<IdleFramework::SaveData>::SetDirty(this);
}

void OnboardingManager::StoreIndexInPreferences() {
    if (platform::Preferences::HasCurrent())
        platform::Preferences::Current().SetInt(kIndexKey, actionIndex);
}

void OnboardingManager::Complete() {
    // The action that was running lets go, or its later completion would move the index on again.
    if (OnboardingAction* action = CurrentAction()) {
        action->SetIsCurrent(false);
        StopListening(*action);
    }
    // With the index past the end, NextAction() finds no action to mark as done. For five actions
    // it goes from 5 to 6 and stores that, which Awake() clamps back to 5; ExecuteCurrent() then
    // just hides the hint.
    actionIndex = static_cast<int>(actions.size());
    NextAction();
}

void OnboardingManager::PreviousAction() {
    if (actionIndex <= 0)
        return;
    if (OnboardingAction* action = CurrentAction()) {
        action->SetIsCurrent(false);
        StopListening(*action);
    }
    // Also from the finished tutorial, the action stepped back to runs as not done, as a restart at
    // its index would have it: gates watching it shut while it runs again.
    if (actionIndex - 1 < static_cast<int>(actions.size())) {
        if (OnboardingAction* previous = actions[actionIndex - 1].Get()) {
            previous->SetIsDone(false);
            previous->SetIsCurrent(true);
        }
    }
    --actionIndex;
    StoreIndex();
    ExecuteCurrent();
}

void OnboardingManager::Update() {
    // An action may rebuild the list while it runs, so walk it by index rather than by iterator.
    for (size_t i = 0; i < actions.size(); ++i) {
        if (OnboardingAction* action = actions[i].Get())
            action->ExecuteAlways();
    }
    // The hint may change while its step runs (the coins still missing).
    if (OnboardingAction* action = CurrentAction(); action && started_)
        ShowHint(action);
    UpdatePointers();
}

void OnboardingManager::HidePointers() {
    if (platform::RectTransform* screenArrow = arrow.Get())
        Show(&screenArrow->GetSceneObject(), false);
    Show(compass.Get(), false);
    // The emptied handles let UpdatePointers() start the bobbing again once there is a current
    // action.
    arrowTween.Kill();
    compassArrowTween.Kill();
    arrowTween = {};
    compassArrowTween = {};
}

void OnboardingManager::StartBobbing() {
    platform::RectTransform* screenArrow = arrow.Get();
    if (screenArrow && screenArrow->GetTransform().ChildCount() > 0) {
        // The arrow's child bobs and not the arrow itself, whose position PlaceArrow() rewrites.
        // With endless yoyo loops it takes 0.65 seconds each way.
        platform::Transform& bobbing = screenArrow->GetTransform().GetChild(0);
        arrowTween = platform::DOLocalMoveX(bobbing, -40.0f, kBobSeconds)
                         .SetEase(platform::Ease::OutQuad)
                         .SetLoops(-1, platform::LoopType::Yoyo)
                         .SetLink(bobbing.Owner());
    }
    if (platform::SceneObject* moving = compassArrow.Get()) {
        compassArrowTween = platform::DOLocalMoveZ(moving->GetTransform(), 0.4f, kBobSeconds)
                                .SetEase(platform::Ease::InQuad)
                                .SetLoops(-1, platform::LoopType::Yoyo)
                                .SetLink(*moving);
    }
}

glm::vec2 OnboardingManager::PlayerScreenPoint(const platform::Camera& view) const {
    const GameManager* game = GameManager::Instance();
    const PlayerAvatar* player = game ? game->Player() : nullptr;
    if (!player)
        return platform::Screen::Size() * 0.5f;
    return glm::vec2(view.WorldToScreenPoint(player->GetTransform().Position()));
}

void OnboardingManager::PlaceArrow(glm::vec2 screenPoint, float depth, float degrees) {
    platform::RectTransform* screenArrow = arrow.Get();
    if (!screenArrow)
        return;
    platform::Transform& placement = screenArrow->GetTransform();
    // The arrow hangs from the bottom-left corner of its parent, so its anchored position is the
    // screen point in the parent's units.
    const platform::Transform* parent = placement.Parent();
    const platform::RectTransform* parentRect =
        parent ? parent->Owner().GetComponent<platform::RectTransform>() : nullptr;
    glm::vec2 local = screenPoint;
    // Moves the origin from the parent's pivot to its lower-left corner. In a 1000 by 500 parent
    // with a centred pivot, min is (-500, -250), so the local point (0, 0) becomes (500, 250).
    if (parentRect && parentRect->ScreenPointToLocal(screenPoint, local))
        local -= parentRect->GetRect().min;
    screenArrow->SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
    screenArrow->SetAnchoredPosition(local);
    // Read back only after the anchored position is set, so that x and y keep the new place and
    // just the depth is replaced.
    glm::vec3 position = placement.LocalPosition();
    placement.SetLocalPosition({position.x, position.y, depth});
    placement.SetLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
}

void OnboardingManager::KeepHintOffTarget(const std::vector<glm::vec2>& targetScreenPoints) {
    platform::SceneObject* panel = hintPanel.Get();
    platform::RectTransform* rect =
        panel && panel->ActiveInHierarchy() ? panel->GetComponent<platform::RectTransform>() : nullptr;
    // While the panel is hidden, hintMirrored_ stays as it is, so it still tells where the panel
    // was left.
    if (!rect)
        return;
    // Where the scene put the panel, mirrored back while the panel is away.
    platform::RectTransform::Rect home = rect->ScreenRect();
    if (hintMirrored_)
        home.min.y = platform::Screen::Size().y - home.Max().y;
    // The panel's height around the home place keeps the target and its arrow in view, and twice that
    // before coming back keeps the panel from jumping to and fro over a target at the border.
    const glm::vec2 margin(0.0f, home.size.y * (hintMirrored_ ? 2.0f : 1.0f));
    const platform::RectTransform::Rect near{home.min - margin, home.size + 2.0f * margin};
    const bool away = std::any_of(targetScreenPoints.begin(), targetScreenPoints.end(),
                                  [&](glm::vec2 point) { return near.Contains(point); });
    if (away != hintMirrored_) {
        MirrorVertically(*rect);
        hintMirrored_ = away;
    }
}

void OnboardingManager::UpdatePointers() {
    OnboardingAction* action = CurrentAction();
    // Once over, the tutorial lets go of its pointers: the goals take the compass on from there.
    if (!action) {
        if (!pointersReleased_)
            HidePointers();
        pointersReleased_ = true;
        return;
    }
    pointersReleased_ = false;
    platform::SceneObject* arrowObject = arrow ? &arrow->GetSceneObject() : nullptr;
    Show(arrowObject, action->ShowArrow());
    Show(compass.Get(), action->ShowCompass());
    if (!arrowTween.IsActive() && !compassArrowTween.IsActive())
        StartBobbing();

    // The view changes hands (indoors, a cutaway), and what is on screen is what the view in use shows.
    camera = platform::Camera::Main();
    platform::Transform* target = action->Target();
    // Where the target stands and where its arrow floats, while on screen.
    std::vector<glm::vec2> targetOnScreen;
    if (target && camera) {
        const glm::vec3 world = target->Position() + action->TargetOffset();
        glm::vec3 s = camera->WorldToScreenPoint(world);
        const glm::vec2 screen = platform::Screen::Size();
        // Behind the camera the projection comes out mirrored and may land inside the screen.
        const bool behind = s.z < 0;
        if (behind)
            s = glm::vec3(screen - glm::vec2(s), s.z);
        // Under the HUD's band a target is as good as off screen: the compass leads the player on
        // until it comes out below the band.
        if (behind || s.x < 0 || s.y < 0 || s.x > screen.x || s.y > screen.y || HudBand::Covers(s)) {
            Show(arrowObject, false);
            const glm::vec2 from = PlayerScreenPoint(*camera);
            const glm::vec2 towards = glm::vec2(s) - from;
            const float degrees = glm::degrees(std::atan2(towards.y, towards.x));
            PlaceArrow(glm::clamp(glm::vec2(s), glm::vec2(0.0f), screen), 0.0f, degrees);
        } else {
            Show(arrowObject, false);
            Show(compass.Get(), false);
            PlaceArrow(glm::vec2(s), s.z, -90.0f);
            targetOnScreen.push_back(glm::vec2(s));
            if (const glm::vec3 base = camera->WorldToScreenPoint(target->Position()); base.z > 0)
                targetOnScreen.push_back(glm::vec2(base));
        }
    }
    KeepHintOffTarget(targetOnScreen);

    platform::SceneObject* compassObject = compass.Get();
    const bool wanted =
        target && compassObject &&
        glm::distance(compassObject->GetTransform().Position(), target->Position()) >= minCompassDistance;
    if (wanted != showCompass_) {
        showCompass_ = wanted;
        if (compassObject)
            platform::DOScale(compassObject->GetTransform(), wanted ? 1.0f : 0.0f, kCompassScaleSeconds)
                .SetLink(*compassObject);
    }
    if (target && compassObject) {
        platform::Transform& placement = compassObject->GetTransform();
        glm::vec3 direction = target->Position() - placement.Position();
        direction.y = 0;
        if (glm::length(direction) > 1e-4f)
            placement.LookAt(placement.Position() + direction, glm::vec3(0, 1, 0));
    }
}
