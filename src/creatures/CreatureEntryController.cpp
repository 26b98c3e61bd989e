#include "creatures/CreatureEntryController.h"

#include <algorithm>

#include "creatures/CreatureData.h"
#include "creatures/CreatureGoToState.h"
#include "creatures/CreatureManager.h"
#include "creatures/CreatureStateController.h"
#include "creatures/CreatureStation.h"
#include "creatures/SpeciesIcon.h"
#include "foundation/GameManager.h"
#include "idle/CurrencyController.h"
#include "idle/IdleManager.h"
#include "persistence/SaveImplementation.h"
#include "platform/ui/Image.h"
#include "player/BodyPartController.h"

void CreatureEntryController::Awake() {
    IdleFramework::SaveManager<IdleFramework::SaveData>::AddListener(this);
}

void CreatureEntryController::Start() {
    for (const auto& component : GetSceneObject().Components()) {
        mergingStation = platform::InterfaceRef<ICreatureStation>::Of(component.get());
        if (mergingStation)
            break;
    }
    GameManager* game = GameManager::Instance();
    const auto* data = game ? game->FindCreatureDataByCreatureType(acceptableCreatures) : nullptr;
    if (platform::Image* icon = creatureIcon.Get(); icon && data)
        icon->SetTexture(SpeciesIcon(*data));
}

void CreatureEntryController::OnInteractionBegin() {
    InteractionController::OnInteractionBegin();
    CreatureManager* manager = CreatureManager::Instance();
    if (!manager)
        return;
    IdleFramework::IdleManager* idle = IdleFramework::IdleManager::Instance();
    // A copy: the creatures sent in leave the group as the walk goes on.
    const auto captured = manager->capturedCreatures;
    for (const auto& follower : captured) {
        if (currentEnclosureCapacity >= static_cast<float>(enclosureMaxCapacity))
            break;
        CreatureStateController* creature = follower.Get();
        IdleFramework::CreatureData* data = creature ? creature->CreatureData() : nullptr;
        if (!data || !HasFlag(acceptableCreatures, data->creatureType))
            continue;
        if (IdleFramework::CurrencyController* count = idle ? idle->GetCurrency(data->ID()) : nullptr)
            count->SetAmount(std::max(0.0f, count->Amount() - 1));
        UpdateUI();
        IdleFramework::SaveManager<IdleFramework::SaveData>::SetDirty(this);
        // Out of the group, so the follower count and the saved count keep agreeing.
        std::erase(manager->capturedCreatures, follower);
        if (StateMachine* machine = creature->GetComponent<StateMachine>()) {
            auto& walk = machine->GetState<CreatureGoToState>();
            if (platform::SceneObject* pen = enclosure.Get())
                walk.destination = pen->GetTransform().Position();
        }
        creature->ChangeState<CreatureGoToState>();
    }
}

void CreatureEntryController::UpdateUI() {
    std::erase_if(bodymasses, [](const auto& part) { return !part; });
    currentEnclosureCapacity = static_cast<float>(bodymasses.size());
    IdleFramework::SaveManager<IdleFramework::SaveData>::SetDirty(this);
}

void CreatureEntryController::AddBodyMass(BodyPartController* bodyMass) {
    if (bodyMass)
        bodymasses.emplace_back(bodyMass);
    UpdateUI();
    if (ICreatureStation* station = MergingStation())
        station->TryToBreed();
}
