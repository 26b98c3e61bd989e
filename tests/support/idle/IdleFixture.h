#pragma once

#include <string>

#include "persistence/SaveImplementation.h"
#include "persistence/SavedEntityImplementation.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "support/SceneBuild.h"

namespace idletest {

using testsupport::Build;

// Counts how often an event without arguments is raised.
struct Counter {
    int count = 0;
    template <typename Event>
    void Follow(Event& event) {
        event.AddListener([this](auto&&...) { ++count; });
    }
};

// A save manager with one saved entity; components built under Parent() keep their state in its record.
struct SavedScene {
    platform::Engine engine;
    IdleFramework::SaveImplementation& save =
        Build<IdleFramework::SaveImplementation>(engine.GetScene(), "Save");
    IdleFramework::SavedEntityImplementation& entity = Build<IdleFramework::SavedEntityImplementation>(
        engine.GetScene(), "Economy", [](auto& e) { e.id = "6f1c2a7e-3b4d-4c5e-8f90-a1b2c3d4e5f6"; });

    platform::Transform* Parent() { return &entity.GetTransform(); }
    platform::Scene& Scene() { return engine.GetScene(); }
    // Whether the entity's record waits for the next save.
    bool Marked() const { return entity.IsDirty(); }
    void ClearMark() { entity.SetDirty(false); }
};

}  // namespace idletest
