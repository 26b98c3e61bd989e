#include "demo/DemoEconomy.h"

#include "idle/IdleManager.h"
#include "persistence/SaveImplementation.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"

namespace app {

using namespace IdleFramework;

void AddEconomyToReport(nlohmann::ordered_json& report) {
    platform::Scene& scene = platform::Engine::Current().GetScene();
    const IdleManager* manager = scene.FindObjectOfType<IdleManager>(true);
    const SaveImplementation* save = scene.FindObjectOfType<SaveImplementation>(true);
    report["money"] = manager ? manager->CurrentMoney() : 0.0f;
    // Without a manager, level and xp become -1, which tells a scene with no economy from a player
    // at 0; money does not make that difference.
    report["level"] = manager ? manager->CurrentLevel() : -1;
    report["xp"] = manager ? manager->CurrentXp() : -1.0f;
    report["saves_written"] = save ? save->SavesWritten() : 0;
    report["records_loaded"] = save ? save->RecordsLoaded() : 0;
}

}  // namespace app
