#include "player/PlayerComponents.h"

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/FieldList.h"
#include "player/KeyboardWalker.h"
#include "player/PlayerController.h"

void PlayerController::Fields(platform::FieldList<PlayerController>& f) {
    f.Add("character", &PlayerController::character);
}

void RegisterPlayerComponents() {
    platform::ComponentRegistry& registry = platform::ComponentRegistry::Global();
    registry.Register<PlayerController>("PlayerController");
    registry.Register<KeyboardWalker>("KeyboardWalker");
}
