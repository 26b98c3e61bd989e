/*
 * Describes the creature types to the platform: the Fields functions pair text names with members,
 * and RegisterCreatureComponents pairs text names with types. A type's registration makes it known
 * by name, and its field list says which members can be reached by name. The two belong together,
 * so a new component needs both a field list and a registration. Gathering the definitions here
 * lets the headers get by with forward declarations of the member types, whose full definitions
 * are included above.
 */
#include "creatures/CreatureComponents.h"

#include "creatures/CreatureCaptureController.h"
#include "creatures/CreatureData.h"
#include "creatures/CreatureEntryController.h"
#include "creatures/CreatureEnumNames.h"
#include "creatures/CreatureManager.h"
#include "creatures/CreatureModel.h"
#include "creatures/CreatureSpawnerController.h"
#include "creatures/CreatureStateController.h"
#include "creatures/CreatureUIController.h"
#include "creatures/DistanceJoint3D.h"
#include "creatures/EggController.h"
#include "creatures/FieldOfView.h"
#include "creatures/RopeController.h"
#include "creatures/RopeLine.h"
#include "creatures/RopeRoot.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/EventField.h"
#include "platform/assets/FieldList.h"
#include "platform/mesh/Mesh.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"

using platform::FieldList;

namespace IdleFramework {

// The text and the member pointer are separate: renaming a member changes only the pointer side,
// while changing the text breaks the match with data that uses the old name.
void CreatureData::Fields(FieldList<CreatureData>& f) {
    f.Add("id", &CreatureData::id);
    f.Add("creatureName", &CreatureData::creatureName);
    f.Add("creatureType", &CreatureData::creatureType);
    f.Add("icon", &CreatureData::icon);
    f.Add("amount", &CreatureData::amount);
    f.Add("creaturePartnersType", &CreatureData::creaturePartnersType);
    f.Add("creatureTemplate", &CreatureData::creatureTemplate);
    f.Add("mergeVFXMaterial", &CreatureData::mergeVFXMaterial);
    f.Add("maxWanderTime", &CreatureData::maxWanderTime);
    f.Add("minWanderTime", &CreatureData::minWanderTime);
    f.Add("fleeingDistance", &CreatureData::fleeingDistance);
    f.Add("fleeingSpeed", &CreatureData::fleeingSpeed);
    f.Add("fleeingAngle", &CreatureData::fleeingAngle);
    f.Add("catchingTime", &CreatureData::catchingTime);
    f.Add("catchingLevel", &CreatureData::catchingLevel);
}

}  // namespace IdleFramework

void CreatureManager::Fields(FieldList<CreatureManager>& f) {
    // Adds the base class's entries to this list; without the call, it would hold just the ones
    // named below.
    f.Inherit<Singleton<CreatureManager>>();
    f.Add("catchVFX", &CreatureManager::catchVFX);
    f.Add("rope", &CreatureManager::rope);
    f.Add("onCatch", &CreatureManager::onCatch);
    f.Add("onRopeThrow", &CreatureManager::onRopeThrow);
    f.Add("onCatchProgress", &CreatureManager::onCatchProgress);
}

void CreatureUIController::Fields(FieldList<CreatureUIController>& f) {
    f.Add("locker", &CreatureUIController::locker);
    f.Add("catchingLevelText", &CreatureUIController::catchingLevelText);
    f.Add("height", &CreatureUIController::height);
}

void EggController::Fields(FieldList<EggController>& f) {
    f.Add("creatureData", &EggController::creatureData);
}

// The base is a template, so its entries are taken from the version made for BaseCreatureState.
// Flags such as wasCaptured and isEnclosured, which the capture code reads, are not added here:
// they describe a creature during play, not its setup.
void CreatureStateController::Fields(FieldList<CreatureStateController>& f) {
    f.Inherit<AICharacterController<BaseCreatureState>>();
    f.Add("creatureData", &CreatureStateController::creatureData);
    f.Add("runVFX", &CreatureStateController::runVFX);
}

// Has a field list but is not among the types RegisterCreatureComponents registers.
void CreatureNest::Fields(FieldList<CreatureNest>& f) {
    f.Add("maxSpawnedCreatures", &CreatureNest::maxSpawnedCreatures);
    f.Add("size", &CreatureNest::size);
    f.Add("creatureToSpawn", &CreatureNest::creatureToSpawn);
    f.Add("origin", &CreatureNest::origin);
    f.Add("isSpecial", &CreatureNest::isSpecial);
}

void CreatureSpawnerController::Fields(FieldList<CreatureSpawnerController>& f) {
    f.Add("creaturesNest", &CreatureSpawnerController::creaturesNest);
}

void FieldOfView::Fields(FieldList<FieldOfView>& f) {
    f.Add("animator", &FieldOfView::animator);
    f.Add("viewRadius", &FieldOfView::viewRadius);
    f.Add("viewAngle", &FieldOfView::viewAngle);
    f.Add("targetLayer", &FieldOfView::targetLayer);
    f.Add("obstacleLayer", &FieldOfView::obstacleLayer);
    f.Add("meshResolution", &FieldOfView::meshResolution);
    f.Add("meshFilter", &FieldOfView::meshFilter);
    f.Add("meshCollider", &FieldOfView::meshCollider);
    f.Add("edgeResolveIterations", &FieldOfView::edgeResolveIterations);
    f.Add("edgeDstThreshold", &FieldOfView::edgeDstThreshold);
    f.Add("delay", &FieldOfView::delay);
    f.Add("faintColor", &FieldOfView::faintColor);
    f.Add("huntingColor", &FieldOfView::huntingColor);
}

// Only setup values are listed. The timer, the time away and the lock flag are worked out during
// play, and the upgrades are looked up by id in Start.
void CreatureCaptureController::Fields(FieldList<CreatureCaptureController>& f) {
    f.Inherit<InteractionController>();
    // A starting value: Start gives it to the bar as its maximum, and OnInteractionBegin replaces
    // it once species data is at hand. It stays in force for a creature without data.
    f.Add("timeout", &CreatureCaptureController::timeout);
    // May be left empty, in which case Start takes a slider from the object's children.
    f.Add("huntingBar", &CreatureCaptureController::huntingBar);
}

void RopeController::Fields(FieldList<RopeController>& f) {
    f.Add("target", &RopeController::target);
    f.Add("speed", &RopeController::speed);
    f.Add("scale", &RopeController::scale);
}

// These names begin with a capital, as the members do, unlike the lists above. Keep the spelling
// when adding or renaming entries, since the text is the name the data goes by.
void RopeRoot::Fields(FieldList<RopeRoot>& f) {
    f.Add("BodyMass", &RopeRoot::BodyMass);
    f.Add("ColliderRadius", &RopeRoot::ColliderRadius);
    f.Add("JointSpring", &RopeRoot::JointSpring);
    f.Add("JointDamper", &RopeRoot::JointDamper);
    f.Add("RotationOffset", &RopeRoot::RotationOffset);
    f.Add("PositionOffset", &RopeRoot::PositionOffset);
}

void DistanceJoint3D::Fields(FieldList<DistanceJoint3D>& f) {
    f.Add("ConnectedBody", &DistanceJoint3D::ConnectedBody);
    f.Add("DetermineDistanceOnStart", &DistanceJoint3D::DetermineDistanceOnStart);
    f.Add("Distance", &DistanceJoint3D::Distance);
    f.Add("Spring", &DistanceJoint3D::Spring);
    f.Add("Damper", &DistanceJoint3D::Damper);
}

void RopeLine::Fields(FieldList<RopeLine>& f) {
    f.Add("points", &RopeLine::points);
    f.Add("thickness", &RopeLine::thickness);
    f.Add("color", &RopeLine::color);
}

// The number of creatures held is not listed, because UpdateUI recounts it from the bodies
// present.
void CreatureEntryController::Fields(FieldList<CreatureEntryController>& f) {
    f.Inherit<InteractionController>();
    f.Add("enclosure", &CreatureEntryController::enclosure);
    // Tested with HasFlag against a creature's type, so one value can admit several types. Start
    // also uses it to look up the species whose icon is shown.
    f.Add("acceptableCreatures", &CreatureEntryController::acceptableCreatures);
    // Creatures are accepted while the count is below this number: with 3, counts of 0, 1 and 2
    // still admit one, and 3 does not.
    f.Add("enclosureMaxCapacity", &CreatureEntryController::enclosureMaxCapacity);
    f.Add("creatureIcon", &CreatureEntryController::creatureIcon);
}

void CreatureModel::Fields(FieldList<CreatureModel>& f) {
    f.Add("look", &CreatureModel::look);
    f.Add("size", &CreatureModel::size);
}

// Has to run before a scene that uses these names is loaded. The quoted name is independent of the
// C++ class name, so a class can be renamed without touching scenes if its text stays. Creature
// states such as CreatureGoToState are not in this list; the entry controller reaches that one by
// type through the state machine.
void RegisterCreatureComponents() {
    auto& components = platform::ComponentRegistry::Global();
    components.Register<CreatureManager>("CreatureManager");
    components.Register<CreatureUIController>("CreatureUIController");
    components.Register<EggController>("EggController");
    components.Register<CreatureStateController>("CreatureStateController");
    components.Register<CreatureSpawnerController>("CreatureSpawnerController");
    components.Register<FieldOfView>("FieldOfView");
    components.Register<CreatureCaptureController>("CreatureCaptureController");
    components.Register<RopeController>("RopeController");
    components.Register<RopeRoot>("RopeRoot");
    components.Register<DistanceJoint3D>("DistanceJoint3D");
    components.Register<RopeLine>("RopeLine");
    components.Register<CreatureEntryController>("CreatureEntryController");
    components.Register<CreatureModel>("CreatureModel");
    // Species data is an asset that components refer to, not a part of a scene object, so it goes
    // into the asset registry. Its name is given without the namespace.
    platform::AssetRegistry::Global().Register<IdleFramework::CreatureData>("CreatureData");
}
