/*
 * Links the screen UI classes to data in two layers. The Fields functions pair a text name with
 * each member or method that may be reached by name, and RegisterUiComponents enters the types
 * under the names they are created by. Most of these strings match the C++ identifiers, but
 * nothing ties them together: renaming a member leaves its string as it was. A member left out of
 * its Fields function is run-time state that the class fills in itself. Nothing here creates or
 * updates a component.
 */
#include "ui/UiComponents.h"

#include "idle/UpgradeController.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/EventField.h"
#include "platform/assets/FieldList.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "ui/BaseCanvasState.h"
#include "ui/CameraFade.h"
#include "ui/FadeCanvasStateTransition.h"
#include "ui/FitWidthToText.h"
#include "ui/FormLayoutGroup.h"
#include "ui/GoalStrip.h"
#include "ui/HideObjectButtonAction.h"
#include "ui/HorizontalBox.h"
#include "ui/HorizontalCamera.h"
#include "ui/LevelUpPopup.h"
#include "ui/PlayerLevelHud.h"
#include "ui/RoundedPanel.h"
#include "ui/SaveWarning.h"
#include "ui/SettingsPopup.h"
#include "ui/TutorialDonePopup.h"
#include "ui/UIManager.h"
#include "ui/UIScaler.h"
#include "ui/UpgradePanel.h"
#include "ui/UpgradeUIController.h"
#include "ui/VerticalBox.h"
#include "ui/WorldLabel.h"

using platform::FieldList;

// Lists the references the overlay is wired with and the refresh and activation calls that can be
// made by name. The hunting upgrade, the event bindings, the tweens and the money figures are left
// out because they are run-time state. Singleton<UIManager> is the only base passed to Inherit;
// MainOverlay adds no entry here.
void UIManager::Fields(FieldList<UIManager>& f) {
    f.Inherit<Singleton<UIManager>>();
    f.Add("mainCanvas", &UIManager::mainCanvas);
    f.Add("levelText", &UIManager::levelText);
    f.Add("moneyText", &UIManager::moneyText);
    f.Add("creatureText", &UIManager::creatureText);
    f.Add("moneyIcon", &UIManager::moneyIcon);
    f.Add("maxText", &UIManager::maxText);
    f.Add("upgradeCanvas", &UIManager::upgradeCanvas);
    // A list of references rather than a single one, as is unlockableCreatures below, so one name
    // covers any number of cards.
    f.Add("upgradePanels", &UIManager::upgradePanels);
    f.Add("unlockUI", &UIManager::unlockUI);
    f.Add("unlockableCreatures", &UIManager::unlockableCreatures);
    f.Add("huntingLevelText", &UIManager::huntingLevelText);
    f.Add("specialUnlockUI", &UIManager::specialUnlockUI);
    f.Add("specialHuntingLevelText", &UIManager::specialHuntingLevelText);
    // The named methods differ in shape: some take nothing, ActivateUpgradeUI and ActivateMaxUI
    // take a bool, and ActivateUnlockUI takes an int. Changing a parameter type here also changes
    // what a caller by name has to supply.
    f.Method("UpdateMainUI", &UIManager::UpdateMainUI);
    f.Method("UpdateUpgradeUI", &UIManager::UpdateUpgradeUI);
    f.Method("ActivateUpgradeUI", &UIManager::ActivateUpgradeUI);
    f.Method("ActivateMaxUI", &UIManager::ActivateMaxUI);
    f.Method("ActivateUnlockUI", &UIManager::ActivateUnlockUI);
    f.Method("ActivateSpecialUnlockUI", &UIManager::ActivateSpecialUnlockUI);
}

// No Inherit call, since the card derives straight from Component. The timings, spark count and
// flash colour are compile-time constants in the class, so data cannot tune them; the listener
// handles and tweens stay out because OnEnable and the effects set them.
void UpgradePanel::Fields(FieldList<UpgradePanel>& f) {
    f.Add("upgradeIcon", &UpgradePanel::upgradeIcon);
    f.Add("coinIcon", &UpgradePanel::coinIcon);
    f.Add("upgradeLevel", &UpgradePanel::upgradeLevel);
    f.Add("upgradeCost", &UpgradePanel::upgradeCost);
    f.Add("upgradeBtn", &UpgradePanel::upgradeBtn);
    f.Add("disable", &UpgradePanel::disable);
    f.Add("buyInfo", &UpgradePanel::buyInfo);
    f.Add("maxedInfo", &UpgradePanel::maxedInfo);
    f.Add("coinVFX", &UpgradePanel::coinVFX);
    // An event listed as a field, not as a method: BuyUpgrade invokes it after a purchase, once
    // the upgrade's own onUpgrade event has run.
    f.Add("onUpgrade", &UpgradePanel::onUpgrade);
    f.Add("upgrade", &UpgradePanel::upgrade);
    f.Method("UpdateInfo", &UpgradePanel::UpdateInfo);
    f.Method("BuyUpgrade", &UpgradePanel::BuyUpgrade);
    f.Method("Deactivate", &UpgradePanel::Deactivate);
}

// The station adds no fields of its own, yet the function is still needed to pass on the ones
// InteractionController lists.
void UpgradeUIController::Fields(FieldList<UpgradeUIController>& f) {
    f.Inherit<InteractionController>();
}

// The popup base is a template over the popup itself, so Inherit has to name that exact
// instantiation. No method is listed, unlike in the other two popups.
void SettingsPopup::Fields(FieldList<SettingsPopup>& f) {
    f.Inherit<PopupController<SettingsPopup>>();
    f.Add("openButton", &SettingsPopup::openButton);
    f.Add("effectsSlider", &SettingsPopup::effectsSlider);
    f.Add("musicSlider", &SettingsPopup::musicSlider);
    f.Add("muteButton", &SettingsPopup::muteButton);
    f.Add("muteLabel", &SettingsPopup::muteLabel);
    f.Add("vibrationButton", &SettingsPopup::vibrationButton);
    f.Add("vibrationLabel", &SettingsPopup::vibrationLabel);
}

void LevelUpPopup::Fields(FieldList<LevelUpPopup>& f) {
    f.Inherit<PopupController<LevelUpPopup>>();
    f.Add("confirmButton", &LevelUpPopup::confirmButton);
    f.Add("levelText", &LevelUpPopup::levelText);
    f.Add("rewardText", &LevelUpPopup::rewardText);
    // Confirm is the one action of this popup reachable by name; the labels and the button are
    // plain references.
    f.Method("Confirm", &LevelUpPopup::Confirm);
}

void TutorialDonePopup::Fields(FieldList<TutorialDonePopup>& f) {
    f.Inherit<PopupController<TutorialDonePopup>>();
    f.Add("continueButton", &TutorialDonePopup::continueButton);
    f.Add("confetti", &TutorialDonePopup::confetti);
    f.Add("confettiSpread", &TutorialDonePopup::confettiSpread);
    // Open and Close are both listed, so this popup can be shown and dismissed by name.
    f.Method("Open", &TutorialDonePopup::Open);
    f.Method("Close", &TutorialDonePopup::Close);
}

// Mixes references to the strip's parts with plain tuning values: goalXp, the two durations and
// arrivedDistance can be set per strip without touching code.
void GoalStrip::Fields(FieldList<GoalStrip>& f) {
    f.Add("panel", &GoalStrip::panel);
    f.Add("titleText", &GoalStrip::titleText);
    f.Add("priceText", &GoalStrip::priceText);
    f.Add("progressFill", &GoalStrip::progressFill);
    f.Add("button", &GoalStrip::button);
    f.Add("doneNotice", &GoalStrip::doneNotice);
    f.Add("doneText", &GoalStrip::doneText);
    f.Add("compass", &GoalStrip::compass);
    f.Add("giveWayTo", &GoalStrip::giveWayTo);
    f.Add("goalXp", &GoalStrip::goalXp);
    f.Add("pointSeconds", &GoalStrip::pointSeconds);
    f.Add("doneSeconds", &GoalStrip::doneSeconds);
    f.Add("arrivedDistance", &GoalStrip::arrivedDistance);
    f.Method("PointAtGoal", &GoalStrip::PointAtGoal);
}

void PlayerLevelHud::Fields(FieldList<PlayerLevelHud>& f) {
    f.Add("levelText", &PlayerLevelHud::levelText);
    f.Add("xpFill", &PlayerLevelHud::xpFill);
}

// Only numbers are listed, no references: the panel's look is described entirely by these values.
void RoundedPanel::Fields(FieldList<RoundedPanel>& f) {
    f.Add("cornerRadius", &RoundedPanel::cornerRadius);
    f.Add("shadowSize", &RoundedPanel::shadowSize);
    f.Add("shadowOffset", &RoundedPanel::shadowOffset);
    f.Add("shadowAlpha", &RoundedPanel::shadowAlpha);
    f.Add("rimWidth", &RoundedPanel::rimWidth);
    f.Add("pixelsPerUnit", &RoundedPanel::pixelsPerUnit);
}

// ButtonAction's own fields come in through Inherit; target is the single addition.
void HideObjectButtonAction::Fields(FieldList<HideObjectButtonAction>& f) {
    f.Inherit<ButtonAction>();
    f.Add("target", &HideObjectButtonAction::target);
}

void UiIcon::Fields(FieldList<UiIcon>& f) {
    f.Add("icon", &UiIcon::icon);
}

// Only the fade time is authored. The canvas group and the resting position are picked up in
// WorldLabel::Awake, so they are not offered here.
void WorldLabel::Fields(FieldList<WorldLabel>& f) {
    f.Add("fadeSeconds", &WorldLabel::fadeSeconds);
}

// A marker with nothing to set. WorldLabel::ClearAt looks up the live blockers by type and reads
// the RectTransform beside each one, so being present and enabled is what counts.
void WorldLabelBlocker::Fields(FieldList<WorldLabelBlocker>&) {}

void SaveWarning::Fields(FieldList<SaveWarning>& f) {
    f.Add("panel", &SaveWarning::panel);
    f.Add("text", &SaveWarning::text);
}

void FitWidthToText::Fields(FieldList<FitWidthToText>& f) {
    f.Add("text", &FitWidthToText::text);
    f.Add("margin", &FitWidthToText::margin);
}

// Must run before anything asks the registries for these names. A new UI component needs a line
// here as well as its Fields function.
void RegisterUiComponents() {
    platform::ComponentRegistry& components = platform::ComponentRegistry::Global();
    // A platform type, registered next to the game's own layout classes.
    components.Register<platform::LayoutElement>("LayoutElement");
    components.Register<HorizontalBox>("HorizontalBox");
    components.Register<VerticalBox>("VerticalBox");
    components.Register<FormLayoutGroup>("FormLayoutGroup");
    components.Register<UIScaler>("UIScaler");
    components.Register<HorizontalCamera>("HorizontalCamera");
    components.Register<CameraFade>("CameraFade");
    components.Register<BaseCanvasState>("BaseCanvasState");
    components.Register<UIManager>("UIManager");
    components.Register<UpgradePanel>("UpgradePanel");
    components.Register<UpgradeUIController>("UpgradeUIController");
    components.Register<LevelUpPopup>("LevelUpPopup");
    components.Register<SettingsPopup>("SettingsPopup");
    components.Register<TutorialDonePopup>("TutorialDonePopup");
    components.Register<GoalStrip>("GoalStrip");
    components.Register<PlayerLevelHud>("PlayerLevelHud");
    components.Register<RoundedPanel>("RoundedPanel");
    components.Register<UiIcon>("UiIcon");
    components.Register<HideObjectButtonAction>("HideObjectButtonAction");
    components.Register<WorldLabel>("WorldLabel");
    components.Register<WorldLabelBlocker>("WorldLabelBlocker");
    components.Register<FitWidthToText>("FitWidthToText");
    components.Register<SaveWarning>("SaveWarning");
    // The fade transition is an asset, not a component on an object, so it goes to the asset
    // registry instead.
    platform::AssetRegistry::Global().Register<FadeCanvasStateTransition>("FadeCanvasStateTransition");
}
