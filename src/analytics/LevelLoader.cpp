#include "analytics/LevelLoader.h"

#include <algorithm>

#include "analytics/PimloEventCall.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/SceneLoader.h"

namespace {
// The engine stalls the progress at this value until the switch, so the bar is full there.
constexpr float kProgressAtSwitch = 0.9f;
}  // namespace

void LevelLoader::Fields(platform::FieldList<LevelLoader>& f) {
    f.Add("listIndex", &LevelLoader::listIndex);
    f.Add("scenes", &LevelLoader::scenes);
    f.Add("loadingScreen", &LevelLoader::loadingScreen);
    f.Add("slider", &LevelLoader::slider);
    f.Method("LoadLevel", &LevelLoader::LoadLevel);
    f.Method("Refresh", &LevelLoader::Refresh);
}

void LevelLoader::Start() {
    StartRoutine(LoadingRoutine(listIndex));
}

void LevelLoader::LoadLevel(int sceneIndex) {
    StartRoutine(LoadingRoutine(sceneIndex));
}

platform::Routine LevelLoader::LoadingRoutine(int sceneIndex) {
    const auto load = platform::SceneLoader::Current().LoadSceneAsync(sceneIndex);
    if (loadingScreen)
        loadingScreen->SetActive(true);
    // A failed load is reported by the loader; the bar stops where it was.
    while (!load->IsDone() && !load->Failed()) {
        if (platform::Slider* bar = slider.Get())
            bar->SetValue(std::clamp(load->Progress() / kProgressAtSwitch, 0.0f, 1.0f));
        co_await platform::NextFrame();
    }
}

void RegisterAnalyticsComponents() {
    platform::ComponentRegistry::Global().Register<LevelLoader>("LevelLoader");
    platform::ComponentRegistry::Global().Register<PimloEventCall>("PimloEventCall");
}
