#include "creatures/CreatureHud.h"

#include <cstdint>

#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

ICreatureHud* ICreatureHud::Find() {
    // The sight asks every frame: a weak reference keeps that from walking the scene each time, and a
    // scene without an overlay is searched at most once a frame.
    static platform::Ref<platform::Component> cached;
    static uint64_t missedFrame = UINT64_MAX;
    if (auto* hud = dynamic_cast<ICreatureHud*>(cached.Get()))
        return hud;
    const uint64_t frame = platform::Time::frameCount();
    if (frame == missedFrame)
        return nullptr;
    auto* hud = platform::Engine::Current().GetScene().FindObjectOfType<ICreatureHud>(true);
    cached = dynamic_cast<platform::Component*>(hud);
    missedFrame = hud ? UINT64_MAX : frame;
    return hud;
}
