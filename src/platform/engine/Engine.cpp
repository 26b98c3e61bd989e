/*
 * Drives one frame through the clock, the services, the scene and the tweens, and keeps track of
 * which engine is current. Engines nest: each remembers the one before it, so they must be
 * destroyed in reverse order of creation. Ending has two stages: a request flag, which RunFor
 * checks between frames, and Quit, which does the teardown once.
 */
#include "platform/engine/Engine.h"

#include <atomic>
#include <cassert>
#include <cmath>

namespace platform {

namespace {
Engine* current = nullptr;
std::atomic<uint64_t> runCount{0};
}  // namespace

Engine::Engine(Settings settings)
    : settings_(settings),
      runId_(++runCount),
      scene_(clock_),
      random_(static_cast<std::mt19937::result_type>(settings.seed)) {
    previous_ = current;
    current = this;
}

Engine::~Engine() {
    // Runs while this engine is still current, so quit and destroy callbacks can use Current().
    Quit();
    // The scene goes before the services it may still call into (colliders, agents).
    current = previous_;
}

Engine& Engine::Current() {
    assert(current && "no engine is running");
    return *current;
}

bool Engine::HasCurrent() {
    return current != nullptr;
}

void Engine::Tick(float unscaledDelta, double realElapsed) {
    Advance(unscaledDelta, realElapsed);
    Render();
}

void Engine::Advance(float unscaledDelta, double realElapsed) {
    clock_.BeginFrame(unscaledDelta, realElapsed);
    ForEachService([](EngineService& service) { service.BeginFrame(); });

    // Runs once per due step, so a frame may have none or several.
    while (clock_.TakeFixedStep()) {
        scene_.RunFixedUpdates();
        ForEachService([](EngineService& service) { service.PhysicsStep(Clock::kFixedDeltaTime); });
        scene_.Routines().ResumeFixedStep(clock_);
    }
    clock_.EndFixedSteps();

    scene_.RunStarts();
    scene_.RunUpdates();
    scene_.Routines().ResumeFrame(clock_);
    scene_.RunLateUpdates();
    tweens_.Update(clock_.DeltaTime(), clock_.UnscaledDeltaTime());
    scene_.FlushDestroyed();
    const float deltaTime = clock_.DeltaTime();
    ForEachService([deltaTime](EngineService& service) { service.EndFrame(deltaTime); });
}

void Engine::Render() {
    if (!settings_.headless)
        ForEachService([](EngineService& service) { service.Render(); });
}

bool Engine::StepReady() const {
    for (const auto& service : services_) {
        if (service->HoldsStep())
            return false;
    }
    return true;
}

void Engine::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        Step();
}

uint64_t Engine::RunFor(double gameSeconds) {
    // Rounds because the float frame time is inexact: 1 second at 1/60 gives about 59.999997,
    // which truncation would make 59 frames.
    const auto frames = static_cast<uint64_t>(std::llround(gameSeconds / settings_.fixedFrameTime));
    uint64_t run = 0;
    for (; run < frames && !quitRequested_; ++run)
        Step();
    return run;
}

void Engine::Quit() {
    if (quit_)
        return;
    // Set before the callbacks, so a Quit call from inside one returns at once.
    quit_ = true;
    scene_.RunApplicationQuit();
    scene_.DestroyAll();
    tweens_.KillAll();
}

}  // namespace platform
