/*
 * Ties the names used in scene files to members of the merging station and enters both station
 * types in the global component registry. Running state, such as the creature lists and merge
 * flags, is not among the fields.
 */
#include "merging/MergingComponents.h"

#include "creatures/CreatureData.h"
#include "creatures/CreatureEnumNames.h"
#include "merging/MergingStationController.h"
#include "merging/SpecialMergingStationController.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/EventField.h"
#include "platform/assets/FieldList.h"

using platform::FieldList;

void MergingStationController::Fields(FieldList<MergingStationController>& f) {
    f.Inherit<InteractionController>();
    f.Add("enclosures", &MergingStationController::enclosures);
    f.Add("acceptableCreatures", &MergingStationController::acceptableCreatures);
    f.Add("creatureIcons", &MergingStationController::creatureIcons);
    f.Add("deliveryPoint", &MergingStationController::deliveryPoint);
    f.Add("display", &MergingStationController::display);
    f.Add("customerInteractTransform", &MergingStationController::customerInteractTransform);
    f.Add("displayMaxCapacity", &MergingStationController::displayMaxCapacity);
    f.Add("eggExit", &MergingStationController::eggExit);
    f.Add("breedingTime", &MergingStationController::breedingTime);
    f.Add("egg", &MergingStationController::egg);
    f.Add("offspringData", &MergingStationController::offspringData);
    f.Add("mergeVFX", &MergingStationController::mergeVFX);
    f.Add("mergeCam", &MergingStationController::mergeCam);
    // Both authored and saved: the authored value is what loading falls back to when the save has
    // no entry.
    f.Add("firstMerge", &MergingStationController::firstMerge);
    f.Add("onMerge", &MergingStationController::onMerge);
    f.Add("onHatch", &MergingStationController::onHatch);
}

void RegisterMergingComponents() {
    auto& components = platform::ComponentRegistry::Global();
    // The quoted name is a key of its own: if it changes along with the class, scene files using
    // the old name no longer match.
    components.Register<MergingStationController>("MergingStationController");
    components.Register<SpecialMergingStationController>("SpecialMergingStationController");
}
