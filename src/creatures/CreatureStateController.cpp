/*
 * Turns the creature's public flags into its state, layer and walkable areas. Start gives a
 * creature without a state the wander state, and LateUpdate then reads the flags every frame, so
 * other code moves a creature into a pen or onto a display by setting flags.
 */
#include "creatures/CreatureStateController.h"

#include "creatures/CreatureBreedingState.h"
#include "creatures/CreatureData.h"
#include "creatures/CreatureDisplayState.h"
#include "creatures/CreatureEnclosureState.h"
#include "creatures/CreatureNavigation.h"
#include "creatures/CreatureStation.h"
#include "creatures/CreatureWanderState.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/Layers.h"

void CreatureStateController::ActivateVFX(bool active) {
    if (platform::SceneObject* effect = runVFX.Get())
        effect->SetActive(active);
}

void CreatureStateController::ActivateNavigationAgent(bool value) {
    if (platform::NavAgent* navigation = Agent())
        navigation->SetEnabled(value);
}

namespace {

void SetLayerRecursively(platform::Transform& node, int layer) {
    node.Owner().SetLayer(layer);
    for (platform::Transform* child : node.Children())
        SetLayerRecursively(*child, layer);
}

}  // namespace

// An unknown layer name gives a negative index, and the creature then stays on its present layer.
void CreatureStateController::MoveToCapturedLayer() {
    const int layer = platform::Layers::NameToLayer(kCapturedLayer);
    if (layer >= 0)
        SetLayerRecursively(GetTransform(), layer);
}

void CreatureStateController::Start() {
    AICharacterController::Start();
    ActivateVFX(false);
    // A creature restored as a follower (or into an enclosure) before its first frame keeps that state.
    if (!CurrentState())
        ChangeState<CreatureWanderState>();
}

void CreatureStateController::LateUpdate() {
    // Set anew each frame because the flags behind IsWild can change at any time; once caught, a
    // creature may enter the lab.
    if (platform::NavAgent* navigation = Agent())
        navigation->SetAreaMask(IsWild() ? CreatureNavigation::WildAreaMask() : platform::NavMesh::AllAreas);
    // The enclosure wins over the display when both flags are set, and isBreeding counts only
    // inside it.
    if (isEnclosured) {
        if (isBreeding)
            ChangeState<CreatureBreedingState>();
        else
            ChangeState<CreatureEnclosureState>();
    } else if (isOnDisplay && !wasPurchased) {
        // Leaving out bought creatures keeps this from pulling them back into the display state
        // while isOnDisplay is still set.
        ChangeState<CreatureDisplayState>();
    }
}

CreatureType SpeciesOf(const CreatureStateController& creature) {
    const IdleFramework::CreatureData* data = creature.CreatureData();
    return data ? data->CreatureType() : CreatureType::None;
}
