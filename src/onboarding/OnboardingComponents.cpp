/*
 * Ties the tutorial's classes to the names scene files use for them. Each Fields function pairs a
 * name with a member, and a derived action first pulls in its base's list through Inherit, so
 * target, hint and the arrow settings need listing only once. RegisterOnboardingComponents then
 * enters the concrete classes in the global registry under their type names. A new action needs
 * both parts: its own Fields function and a line in the registration.
 */
#include "onboarding/OnboardingComponents.h"

#include "creatures/CreatureData.h"
#include "idle/UpgradeController.h"
#include "interaction/InteractionController.h"
#include "land/UnlockableController.h"
#include "merging/MergingStationController.h"
#include "onboarding/CatchCreatureOnboardingAction.h"
#include "onboarding/GateOnboardingActions.h"
#include "onboarding/OnboardingManager.h"
#include "onboarding/PlayerOnboardingActions.h"
#include "onboarding/ProgressOnboardingActions.h"
#include "onboarding/StationOnboardingActions.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/EventField.h"
#include "platform/assets/FieldList.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

using platform::FieldList;

// The done and current flags are left out because the manager sets them while running: a stored
// index of 2 marks actions 0 and 1 as done at start-up and the rest as not done.
void OnboardingAction::Fields(FieldList<OnboardingAction>& f) {
    f.Add("onActionDone", &OnboardingAction::onActionDone);
    f.Add("target", &OnboardingAction::target);
    f.Add("targetId", &OnboardingAction::targetId);
    f.Add("targetOffset", &OnboardingAction::targetOffset);
    f.Add("showArrow", &OnboardingAction::showArrow);
    f.Add("showCompass", &OnboardingAction::showCompass);
    f.Add("hint", &OnboardingAction::hint);
}

void OnboardingReference::Fields(FieldList<OnboardingReference>& f) {
    // The key under which the manager files this marker, and the text an action's targetId has to
    // match. When two markers share an id, the one registered first keeps it.
    f.Add("id", &OnboardingReference::id);
}

// The index of the running action is not a field here; the manager restores it from the
// preferences and the save.
void OnboardingManager::Fields(FieldList<OnboardingManager>& f) {
    // Left empty, the list is collected in Awake from the manager's object and its active
    // descendants, in tree order. A filled list is used as it stands.
    f.Add("actions", &OnboardingManager::actions);
    f.Add("arrow3D", &OnboardingManager::arrow3D);
    f.Add("arrow", &OnboardingManager::arrow);
    f.Add("compass", &OnboardingManager::compass);
    f.Add("compassArrow", &OnboardingManager::compassArrow);
    // Measured from the compass object to the target. With 5, a target 4 away shrinks the compass
    // to nothing, while one at exactly 5 still shows it.
    f.Add("minCompassDistance", &OnboardingManager::minCompassDistance);
    f.Add("hintPanel", &OnboardingManager::hintPanel);
    // The hint panel stays hidden while at least one of these objects is active in the hierarchy.
    f.Add("hintGivesWayTo", &OnboardingManager::hintGivesWayTo);
    f.Add("hintText", &OnboardingManager::hintText);
    // Fires for each action that reports itself done, before the manager moves on to the next one.
    f.Add("onGoalDone", &OnboardingManager::onGoalDone);
    // These two are entered as methods rather than fields, so they can be reached by name;
    // renaming either string breaks whatever refers to it.
    f.Method("Complete", &OnboardingManager::Complete);
    f.Method("PreviousAction", &OnboardingManager::PreviousAction);
}

void UnlockTileOnboardingAction::Fields(FieldList<UnlockTileOnboardingAction>& f) {
    f.Inherit<OnboardingAction>();
    f.Add("controller", &UnlockTileOnboardingAction::controller);
}

void CheckUpgradeLevelOnboardingAction::Fields(FieldList<CheckUpgradeLevelOnboardingAction>& f) {
    f.Inherit<OnboardingAction>();
    f.Add("upgrade", &CheckUpgradeLevelOnboardingAction::upgrade);
    f.Add("level", &CheckUpgradeLevelOnboardingAction::level);
    f.Add<std::string>("shortHint", &CheckUpgradeLevelOnboardingAction::shortHint);
}

void RecieveMoneyOnboardingAction::Fields(FieldList<RecieveMoneyOnboardingAction>& f) {
    f.Inherit<OnboardingAction>();
    f.Add("controller", &RecieveMoneyOnboardingAction::controller);
    f.Add("station", &RecieveMoneyOnboardingAction::station);
}

void MergeCreaturesOnboardingAction::Fields(FieldList<MergeCreaturesOnboardingAction>& f) {
    f.Inherit<OnboardingAction>();
    f.Add("stationController", &MergeCreaturesOnboardingAction::stationController);
}

void CheckCurrencyOnboardingAction::Fields(FieldList<CheckCurrencyOnboardingAction>& f) {
    f.Inherit<OnboardingAction>();
    f.Add("amount", &CheckCurrencyOnboardingAction::amount);
    f.Add<std::string>("shortHint", &CheckCurrencyOnboardingAction::shortHint);
}

// Has no settings of its own, but still needs the inherited ones, such as its target and hint.
void CheckPlayerTriggerOnboardingAction::Fields(FieldList<CheckPlayerTriggerOnboardingAction>& f) {
    f.Inherit<OnboardingAction>();
}

void TapToAttackOnboardingAction::Fields(FieldList<TapToAttackOnboardingAction>& f) {
    f.Inherit<OnboardingAction>();
    f.Add("ui", &TapToAttackOnboardingAction::ui);
}

void GateOnboardingAction::Fields(FieldList<GateOnboardingAction>& f) {
    f.Inherit<OnboardingAction>();
    // The action being watched, which is another step and not this gate itself. The three gates
    // below get this field by inheriting from here, and through it the common action fields.
    f.Add("action", &GateOnboardingAction::action);
}

void SetActiveAfterOnboardingAction::Fields(FieldList<SetActiveAfterOnboardingAction>& f) {
    f.Inherit<GateOnboardingAction>();
    f.Add("targetObjects", &SetActiveAfterOnboardingAction::targetObjects);
}

void SetInteractableAfterOnboardingAction::Fields(FieldList<SetInteractableAfterOnboardingAction>& f) {
    f.Inherit<GateOnboardingAction>();
    f.Add("targetObjects", &SetInteractableAfterOnboardingAction::targetObjects);
}

void UnlockUpgradeAfterOnboardingAction::Fields(FieldList<UnlockUpgradeAfterOnboardingAction>& f) {
    f.Inherit<GateOnboardingAction>();
    f.Add("upgrade", &UnlockUpgradeAfterOnboardingAction::upgrade);
}

void ToggleObjectOnboardingAction::Fields(FieldList<ToggleObjectOnboardingAction>& f) {
    f.Inherit<OnboardingAction>();
    f.Add("targetObject", &ToggleObjectOnboardingAction::targetObject);
    f.Add("delay", &ToggleObjectOnboardingAction::delay);
    f.Add("active", &ToggleObjectOnboardingAction::active);
    // Carries a bool to its listeners, unlike onActionDone, which carries nothing.
    f.Add("onToggle", &ToggleObjectOnboardingAction::onToggle);
}

// A nest is a plain value inside the action, not a component, so it inherits no list and is not
// registered below. Its spawnedCreatures are left out because they are filled only when the action
// executes.
void CatchCreatureOnboardingAction::CreatureNest::Fields(FieldList<CreatureNest>& f) {
    f.Add("maxSpawnedCreatures", &CreatureNest::maxSpawnedCreatures);
    f.Add("size", &CreatureNest::size);
    f.Add("creatureToSpawn", &CreatureNest::creatureToSpawn);
    f.Add("origin", &CreatureNest::origin);
}

// Inherits the list of OnboardingAction directly, although the class derives from it through
// WaitingOnboardingAction.
void CatchCreatureOnboardingAction::Fields(FieldList<CatchCreatureOnboardingAction>& f) {
    f.Inherit<OnboardingAction>();
    f.Add("firstCreature", &CatchCreatureOnboardingAction::firstCreature);
    f.Add("secondCreature", &CatchCreatureOnboardingAction::secondCreature);
}

void CollectMoneyFromCustomerOnboardingAction::Fields(FieldList<CollectMoneyFromCustomerOnboardingAction>&) {}

// OnboardingAction and GateOnboardingAction are absent because they serve only as bases here;
// their fields reach the scene through the classes derived from them.
void RegisterOnboardingComponents() {
    platform::ComponentRegistry& components = platform::ComponentRegistry::Global();
    components.Register<OnboardingManager>("OnboardingManager");
    components.Register<OnboardingReference>("OnboardingReference");
    components.Register<UnlockTileOnboardingAction>("UnlockTileOnboardingAction");
    components.Register<CheckUpgradeLevelOnboardingAction>("CheckUpgradeLevelOnboardingAction");
    components.Register<MergeCreaturesOnboardingAction>("MergeCreaturesOnboardingAction");
    // The spelling is part of the registered name, so a scene file has to use it exactly as
    // written here.
    components.Register<RecieveMoneyOnboardingAction>("RecieveMoneyOnboardingAction");
    components.Register<CheckCurrencyOnboardingAction>("CheckCurrencyOnboardingAction");
    components.Register<CheckPlayerTriggerOnboardingAction>("CheckPlayerTriggerOnboardingAction");
    components.Register<TapToAttackOnboardingAction>("TapToAttackOnboardingAction");
    components.Register<SetActiveAfterOnboardingAction>("SetActiveAfterOnboardingAction");
    components.Register<SetInteractableAfterOnboardingAction>("SetInteractableAfterOnboardingAction");
    components.Register<UnlockUpgradeAfterOnboardingAction>("UnlockUpgradeAfterOnboardingAction");
    components.Register<ToggleObjectOnboardingAction>("ToggleObjectOnboardingAction");
    components.Register<CatchCreatureOnboardingAction>("CatchCreatureOnboardingAction");
    components.Register<CollectMoneyFromCustomerOnboardingAction>("CollectMoneyFromCustomerOnboardingAction");
}
