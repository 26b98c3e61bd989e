#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "onboarding/OnboardingAction.h"
#include "onboarding/OnboardingManager.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Storage.h"
#include "support/TempDataFolder.h"

namespace onboarding_test {

// An action that completes once the test says its condition holds, counting its executions.
struct ProbeAction : OnboardingAction {
    bool ready = false;
    int executed = 0;

    std::string Name() const override { return "ProbeAction"; }
    void Execute() override {
        ++executed;
        if (ready)
            ActionDone();
    }
    void Update() override {
        if (IsCurrent() && ready)
            ActionDone();
    }
};

// One launch of the game over a data folder that outlives it: the preference store and an engine whose
// scene holds an onboarding manager. Build the actions in `add`, before the manager wakes; `wire` sees
// the manager before its first frame.
class Launch {
public:
    template <typename Add>
    Launch(const std::filesystem::path& folder, Add add,
           const std::function<void(OnboardingManager&)>& wire = {})
        : storage_(folder), preferences_(storage_) {
        platform::Scene& scene = engine.GetScene();
        {
            platform::Scene::BuildScope build(scene);
            platform::SceneObject& root = scene.CreateObject("Onboarding");
            add(*this, root.GetTransform());
            manager = &root.AddComponent<OnboardingManager>();
            if (wire)
                wire(*manager);
        }
        engine.Step();
    }
    ~Launch() { engine.Quit(); }

    template <typename T>
    T& Add(platform::Transform& parent, const std::string& name) {
        return engine.GetScene().CreateObject(name, &parent).AddComponent<T>();
    }
    int Stored() const { return preferences_.GetInt(OnboardingManager::kIndexKey, -1); }

    platform::Engine engine;
    OnboardingManager* manager = nullptr;

private:
    platform::Storage storage_;
    platform::Preferences preferences_;
};

}  // namespace onboarding_test
