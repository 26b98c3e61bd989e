/*
 * Finds the engine's SaveHealth or adds it on first use, so writers and readers share the same
 * counts.
 */
#include "persistence/SaveHealth.h"

#include "platform/engine/Engine.h"

namespace IdleFramework {

SaveHealth& SaveHealth::Of(platform::Engine& engine) {
    if (SaveHealth* health = engine.GetService<SaveHealth>())
        return *health;
    return engine.AddService<SaveHealth>();
}

SaveHealth& SaveHealth::Current() {
    return Of(platform::Engine::Current());
}

}  // namespace IdleFramework
