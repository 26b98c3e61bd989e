/*
 * Each frame compares the player's world X with the lab border and switches the indoor camera to
 * match, while species lookups and parking the player happen on request.
 */
#include "foundation/GameManager.h"

#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

void GameManager::Awake() {
    Singleton<GameManager>::Awake();
    if (!player)
        player = GetScene().FindObjectOfType<PlayerAvatar>(true);
}

void GameManager::Update() {
    PlayerAvatar* avatar = player.Get();
    if (!avatar)
        return;
    isInLab = avatar->GetTransform().Position().x <= labXPosition;
    if (platform::SceneObject* camera = indoorCam.Get())
        camera->SetActive(isInLab);
}

IdleFramework::CreatureCatalogueEntry* GameManager::FindCatalogueEntry(CreatureType creatureType) const {
    const auto wanted = static_cast<uint32_t>(creatureType);
    // With no bits wanted, the mask test below would hold for the first non-null entry.
    if (wanted == 0)
        return nullptr;
    for (IdleFramework::CreatureCatalogueEntry* data : creatureDatas) {
        // An entry may carry extra flags: asked for 6, flags 7 match but flags 2 do not.
        if (data && (static_cast<uint32_t>(data->GetCreatureType()) & wanted) == wanted)
            return data;
    }
    return nullptr;
}

void GameManager::ActivatePlayer(bool active) {
    if (PlayerAvatar* avatar = player.Get())
        avatar->ActivateAvatar(active);
}
