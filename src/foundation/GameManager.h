#pragma once

#include <vector>

#include "foundation/CreatureCatalogue.h"
#include "foundation/PlayerAvatar.h"
#include "foundation/Singleton.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneObject.h"

// The game's scene-wide hub: the player character, the catalogue of species, and the lab rule that
// switches the indoor camera (and the player's indoor speed boost) while the player is inside the lab.
class GameManager : public Singleton<GameManager> {
public:
    static void Fields(platform::FieldList<GameManager>& f);

    std::vector<IdleFramework::CreatureCatalogueEntry*> creatureDatas;
    // Found in the scene at creation when left empty.
    platform::Ref<PlayerAvatar> player;
    // The player counts as inside the lab while its world X is at or below this.
    float labXPosition = 0;
    bool isInLab = false;
    float indoorsSpeedBoost = 1.5f;
    // Active exactly while the player is inside the lab.
    platform::Ref<platform::SceneObject> indoorCam;

    // The player's character; the player folder's PlayerController::Current() gives it as its own class.
    PlayerAvatar* Player() const { return player.Get(); }
    const std::vector<IdleFramework::CreatureCatalogueEntry*>& CreatureDatas() const { return creatureDatas; }
    float IndoorsSpeedBoost() const { return indoorsSpeedBoost; }

    // The first species, in catalogue order, whose flags contain every bit asked for; none for None.
    template <typename Data = IdleFramework::CreatureData>
    Data* FindCreatureDataByCreatureType(CreatureType creatureType) const {
        return static_cast<Data*>(FindCatalogueEntry(creatureType));
    }
    IdleFramework::CreatureCatalogueEntry* FindCatalogueEntry(CreatureType creatureType) const;

    // False parks the player while it rides a creature; true makes it playable again.
    void ActivatePlayer(bool active);

    void Awake() override;
    void Update() override;
};
