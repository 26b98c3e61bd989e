/*
 * Moves the player's followers into a station's enclosure. When an interaction begins,
 * CreatureManager hands over the followers that pass the test here, and each is sent walking to
 * the pen. Bodies are added separately through AddBodyMass, which updates the count and lets the
 * station try to breed. That count in turn decides whether later followers are accepted.
 */
#include "creatures/CreatureEntryController.h"

#include "creatures/CreatureData.h"
#include "creatures/CreatureGoToState.h"
#include "creatures/CreatureManager.h"
#include "creatures/CreatureStateController.h"
#include "creatures/CreatureStation.h"
#include "creatures/SpeciesIcon.h"
#include "foundation/GameManager.h"
#include "persistence/SaveImplementation.h"
#include "platform/ui/Image.h"
#include "player/BodyPartController.h"

void CreatureEntryController::Awake() {
    IdleFramework::SaveManager<IdleFramework::SaveData>::AddListener(this);
}

void CreatureEntryController::Start() {
    // Takes the first component on this object that acts as a station. If none does, the reference
    // stays empty and AddBodyMass skips the breeding step.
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
    // A follower needs room in the pen, species data and an accepted type; one without data is
    // refused.
    const auto accepted = [this](const CreatureStateController& creature) {
        const IdleFramework::CreatureData* data = creature.CreatureData();
        return currentEnclosureCapacity < static_cast<float>(enclosureMaxCapacity) && data &&
               HasFlag(acceptableCreatures, data->creatureType);
    };
    for (CreatureStateController* creature : manager->HandOverFollowers(accepted)) {
        UpdateUI();
        IdleFramework::SaveManager<IdleFramework::SaveData>::SetDirty(this);
        if (StateMachine* machine = creature->GetComponent<StateMachine>()) {
            // The destination is set before the state change, so the walk has its target when the
            // state is entered.
            auto& walk = machine->GetState<CreatureGoToState>();
            if (platform::SceneObject* pen = enclosure.Get())
                walk.destination = pen->GetTransform().Position();
        }
        creature->ChangeState<CreatureGoToState>();
    }
}

void CreatureEntryController::UpdateUI() {
    // Entries whose body no longer exists are dropped before counting: three entries with one gone
    // give a count of 2.
    std::erase_if(bodymasses, [](const auto& part) { return !part; });
    currentEnclosureCapacity = static_cast<float>(bodymasses.size());
    IdleFramework::SaveManager<IdleFramework::SaveData>::SetDirty(this);
}

void CreatureEntryController::AddBodyMass(BodyPartController* bodyMass) {
    if (bodyMass)
        bodymasses.emplace_back(bodyMass);
    // Runs before the station is asked, so the count is current when it tries to breed. A null
    // body adds nothing but still triggers both steps.
    UpdateUI();
    if (ICreatureStation* station = MergingStation())
        station->TryToBreed();
}
