#include "foundation/FoundationComponents.h"

#include "foundation/StateMachine.h"
#include "foundation/StateTransition.h"
#include "foundation/TaskController.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/FieldList.h"

void StateMachine::Fields(platform::FieldList<StateMachine>& f) {
    f.Add("m_StateTransition", &StateMachine::m_StateTransition);
}

void RegisterFoundationComponents() {
    platform::ComponentRegistry::Global().Register<TaskController>("TaskController");
    platform::AssetRegistry::Global().Register<StateTransition>("StateTransition");
}
