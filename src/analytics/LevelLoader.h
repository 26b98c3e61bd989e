#pragma once

#include <string>
#include <vector>

#include "platform/assets/FieldList.h"
#include "platform/scene/Component.h"
#include "platform/time/Routine.h"
#include "platform/ui/Slider.h"

// Start-up component of the loading scene: loads a game scene in the background behind a loading screen
// and a progress bar.
class LevelLoader : public platform::Component {
public:
    int listIndex = 0;                // index in the app's scene list of the scene loaded at start
    std::vector<std::string> scenes;  // scene names, for the author; nothing reads them
    platform::Ref<platform::SceneObject> loadingScreen;
    platform::Ref<platform::Slider> slider;  // the progress bar, from 0 to 1

    static void Fields(platform::FieldList<LevelLoader>& f);

    void Start() override;
    void LoadLevel(int sceneIndex);
    void Refresh() {}

private:
    platform::Routine LoadingRoutine(int sceneIndex);
};

void RegisterAnalyticsComponents();
