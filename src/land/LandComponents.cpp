/*
 * Ties the land components to scene files. Each Fields function pairs a name with a member
 * pointer, so authored data can reach that member, and RegisterLandComponents enters the classes
 * in the global registry. The strings are a contract with the scene files: a member can be renamed
 * freely, but a changed string no longer matches the files that use it. Registration has to come
 * before loading a scene that names these classes.
 */
#include "land/LandComponents.h"

#include "interaction/InteractionController.h"
#include "land/BridgeController.h"
#include "land/DoorController.h"
#include "land/LandTileController.h"
#include "land/PropClearing.h"
#include "land/RotateAroundPoint.h"
#include "land/TileCollisionController.h"
#include "land/TileController.h"
#include "land/TileFeatureController.h"
#include "land/TilePropsController.h"
#include "land/TileUnlockInteractionTrigger.h"
#include "land/UnlockController.h"
#include "land/UnlockEffectController.h"
#include "land/UnlockReveal.h"
#include "land/UnlockableController.h"
#include "land/UnlockableFeatureController.h"
#include "platform/animation/Animator.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/EventField.h"
#include "platform/assets/FieldList.h"
#include "platform/physics/Collider.h"
#include "platform/ui/TextLabel.h"

using platform::FieldList;

void UnlockableController::Fields(FieldList<UnlockableController>& f) {
    f.Add("unlocked", &UnlockableController::unlocked);
    f.Add("lockedState", &UnlockableController::lockedState);
    f.Add("unlockedState", &UnlockableController::unlockedState);
    f.Add("onUnlock", &UnlockableController::onUnlock);
    // Unlock is listed as a callable, not a value, so that authored wiring can refer to it by
    // name.
    f.Method("Unlock", &UnlockableController::Unlock);
}

void UnlockEffectController::Fields(FieldList<UnlockEffectController>& f) {
    f.Add("unlockable", &UnlockEffectController::unlockable);
    f.Add("effect", &UnlockEffectController::effect);
}

// The unlockable paid for is the one on the same object.
void UnlockController::Fields(FieldList<UnlockController>& f) {
    // Takes in what the step controller lists for itself, so those settings need no repeating
    // here. Anything left unset keeps its default, such as a maxTimeout of 1 second.
    f.Inherit<StepInteractionController>();
    f.Add("minSpend", &UnlockController::minSpend);
    f.Add("maxSpend", &UnlockController::maxSpend);
    f.Add("cost", &UnlockController::cost);
    f.Add("spentNumber", &UnlockController::spentNumber);
    f.Add("costLabel", &UnlockController::costLabel);
    f.Add("resourceTemplate", &UnlockController::resourceTemplate);
    f.Add("resourceScale", &UnlockController::resourceScale);
}

void UnlockableFeatureController::Fields(FieldList<UnlockableFeatureController>& f) {
    f.Add("unlockable", &UnlockableFeatureController::unlockable);
    f.Add("content", &UnlockableFeatureController::content);
}

void RotateAroundPoint::Fields(FieldList<RotateAroundPoint>& f) {
    // At the default of 50 degrees per second a full turn takes 360 / 50 = 7.2 seconds.
    f.Add("rotationSpeed", &RotateAroundPoint::rotationSpeed);
    f.Add("pivot", &RotateAroundPoint::pivot);
    f.Add("axis", &RotateAroundPoint::axis);
    f.Add("randomAxis", &RotateAroundPoint::randomAxis);
}

// The neighbours are found by the tile's wall probe.
void TileController::Fields(FieldList<TileController>& f) {
    // A tile adds no field of its own. An authored neighbour would not last:
    // TileCollisionController overwrites the entry for each edge it probes.
    f.Inherit<UnlockableController>();
}

// The tile paid for is found among the parents.
void TileUnlockInteractionTrigger::Fields(FieldList<TileUnlockInteractionTrigger>& f) {
    // Despite its name this class is an interaction controller, not an InteractionTrigger. The
    // spending fields repeat those of UnlockController because neither class takes in the other's
    // list.
    f.Inherit<StepInteractionController>();
    f.Add("minSpend", &TileUnlockInteractionTrigger::minSpend);
    f.Add("maxSpend", &TileUnlockInteractionTrigger::maxSpend);
    f.Add("tileCurrency", &TileUnlockInteractionTrigger::tileCurrency);
    f.Add("spentNumber", &TileUnlockInteractionTrigger::spentNumber);
    f.Add("tilesRequiredToUnlock", &TileUnlockInteractionTrigger::tilesRequiredToUnlock);
    f.Add("unlockCost", &TileUnlockInteractionTrigger::unlockCost);
    f.Add("unlockXp", &TileUnlockInteractionTrigger::unlockXp);
    f.Add("tileContainer", &TileUnlockInteractionTrigger::tileContainer);
    f.Add("triggersContainer", &TileUnlockInteractionTrigger::triggersContainer);
    f.Add("costContainer", &TileUnlockInteractionTrigger::costContainer);
    f.Add("pad", &TileUnlockInteractionTrigger::pad);
    f.Add("costLabel", &TileUnlockInteractionTrigger::costLabel);
    f.Add("coinIcon", &TileUnlockInteractionTrigger::coinIcon);
    f.Add("tileIcon", &TileUnlockInteractionTrigger::tileIcon);
    f.Add("unlockFx", &TileUnlockInteractionTrigger::unlockFx);
    f.Add("coinTemplate", &TileUnlockInteractionTrigger::coinTemplate);
    f.Add("onUnlock", &TileUnlockInteractionTrigger::onUnlock);
}

void TileCollisionController::Fields(FieldList<TileCollisionController>& f) {
    f.Add("tile", &TileCollisionController::tile);
    // The order matters: slots 0 to 3 are the north, east, south and west walls, and the same
    // index selects the tile's neighbour. An empty slot is skipped when walls are refreshed. The
    // directions member is not listed, so this list leaves it at its default of all four edges.
    f.Add("colliders", &TileCollisionController::colliders);
    f.Add("alwaysUpdate", &TileCollisionController::alwaysUpdate);
    f.Add("layerMask", &TileCollisionController::layerMask);
}

void TileFeatureController::Fields(FieldList<TileFeatureController>& f) {
    f.Add("autoDetect", &TileFeatureController::autoDetect);
    f.Add("tile", &TileFeatureController::tile);
    f.Add("tiles", &TileFeatureController::tiles);
    f.Add("content", &TileFeatureController::content);
    f.Add("hint", &TileFeatureController::hint);
    f.Add("layerMask", &TileFeatureController::layerMask);
}

void BridgeController::Fields(FieldList<BridgeController>& f) {
    // Only the link is authored. The bridge's private unlocked flag is not listed here; it has its
    // own path through SaveState and LoadSavedState.
    f.Add("tile", &BridgeController::tile);
}

void DoorController::Fields(FieldList<DoorController>& f) {
    f.Add("animator", &DoorController::animator);
    f.Add("mask", &DoorController::mask);
}

void LandTileController::Fields(FieldList<LandTileController>& f) {
    f.Add("pathType", &LandTileController::pathType);
    f.Add("pathOrientation", &LandTileController::pathOrientation);
    f.Add("captured", &LandTileController::captured);
    f.Add("capturedPathType", &LandTileController::capturedPathType);
    f.Add("capturedPathOrientation", &LandTileController::capturedPathOrientation);
    f.Add("pathContainer", &LandTileController::pathContainer);
    f.Add("basicTile", &LandTileController::basicTile);
}

// There is nothing to author, but scene files can still place the component by the name registered
// below.
void UnlockReveal::Fields(FieldList<UnlockReveal>& /*f*/) {}

void PropClearing::Fields(FieldList<PropClearing>& f) {
    // Measured from the centre, so the default of 2 describes a spot 4 units across.
    f.Add("radius", &PropClearing::radius);
    f.Add("burrow", &PropClearing::burrow);
}

void TilePropsController::Fields(FieldList<TilePropsController>& f) {
    f.Add("seed", &TilePropsController::seed);
    f.Add("halfSize", &TilePropsController::halfSize);
    f.Add("growDelay", &TilePropsController::growDelay);
    f.Add("growSeconds", &TilePropsController::growSeconds);
}

// Every concrete class needs its own entry, even when it derives from another one listed:
// registering UnlockableController does not register TileController. A new land component
// therefore needs a Fields function above and a line here. Keep the string unchanged when renaming
// a class, since scene files refer to it.
void RegisterLandComponents() {
    auto& components = platform::ComponentRegistry::Global();
    components.Register<UnlockableController>("UnlockableController");
    components.Register<UnlockController>("UnlockController");
    components.Register<UnlockableFeatureController>("UnlockableFeatureController");
    components.Register<UnlockEffectController>("UnlockEffectController");
    components.Register<UnlockReveal>("UnlockReveal");
    components.Register<RotateAroundPoint>("RotateAroundPoint");
    components.Register<TileController>("TileController");
    components.Register<TileUnlockInteractionTrigger>("TileUnlockInteractionTrigger");
    components.Register<TileCollisionController>("TileCollisionController");
    components.Register<TileFeatureController>("TileFeatureController");
    components.Register<BridgeController>("BridgeController");
    components.Register<DoorController>("DoorController");
    components.Register<LandTileController>("LandTileController");
    components.Register<PropClearing>("PropClearing");
    components.Register<TilePropsController>("TilePropsController");
}
