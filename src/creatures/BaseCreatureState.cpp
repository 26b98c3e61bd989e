#include "creatures/BaseCreatureState.h"

#include "creatures/CreatureStateController.h"

void BaseCreatureState::Awake() {
    character = GetSceneObject().GetComponentInParent<CreatureStateController>(true);
}
