/*
 * Ties text names to C++ members and types. The Fields functions list members under the names that
 * authored data uses, and RegisterFoundationComponents enters the types themselves in the global
 * registries.
 */
#include "foundation/FoundationComponents.h"

#include "foundation/FloatingNumber.h"
#include "foundation/GameManager.h"
#include "foundation/HudBand.h"
#include "foundation/StateMachine.h"
#include "foundation/StateTransition.h"
#include "foundation/TaskController.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/FieldList.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

// The text key is independent of the member: renaming the member in C++ leaves it alone, while
// changing the key breaks the match with data already written under it.
void StateMachine::Fields(platform::FieldList<StateMachine>& f) {
    f.Add("m_StateTransition", &StateMachine::m_StateTransition);
}

// The base class's fields are taken in before the manager's own. isInLab has no entry, so this
// list does not expose it.
void GameManager::Fields(platform::FieldList<GameManager>& f) {
    f.Inherit<Singleton<GameManager>>();
    f.Add("creatureDatas", &GameManager::creatureDatas);
    f.Add("player", &GameManager::player);
    f.Add("labXPosition", &GameManager::labXPosition);
    f.Add("indoorsSpeedBoost", &GameManager::indoorsSpeedBoost);
    f.Add("indoorCam", &GameManager::indoorCam);
}

void FloatingNumber::Fields(platform::FieldList<FloatingNumber>& f) {
    f.Add("label", &FloatingNumber::label);
    f.Add("group", &FloatingNumber::group);
    f.Add("rise", &FloatingNumber::rise);
    f.Add("seconds", &FloatingNumber::seconds);
}

void HudBand::Fields(platform::FieldList<HudBand>& f) {
    f.Add("panels", &HudBand::panels);
}

void RegisterFoundationComponents() {
    platform::ComponentRegistry::Global().Register<FloatingNumber>("FloatingNumber");
    platform::ComponentRegistry::Global().Register<GameManager>("GameManager");
    platform::ComponentRegistry::Global().Register<HudBand>("HudBand");
    platform::ComponentRegistry::Global().Register<TaskController>("TaskController");
    // A transition is registered as an asset, not as a component, hence the other registry.
    platform::AssetRegistry::Global().Register<StateTransition>("StateTransition");
}
