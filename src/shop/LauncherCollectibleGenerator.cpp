/*
 * Moves each collectible the base generator makes to this object's position, and passes a null
 * result through.
 */
#include "shop/LauncherCollectibleGenerator.h"

#include "shop/CollectibleController.h"

CollectibleController* LauncherCollectibleGenerator::Generate() {
    CollectibleController* coin = CollectibleGenerator::Generate();
    if (coin)
        coin->GetTransform().SetPosition(GetTransform().Position());
    return coin;
}
