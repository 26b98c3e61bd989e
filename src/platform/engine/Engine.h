#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "platform/engine/EngineService.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenService.h"

namespace platform {

// The running engine: clocks, the scene, the tweening service and the registered services, ticked
// one frame at a time in a fixed order. One engine is current at a time; game code reaches it
// through Current() the way it would reach an engine's globals.
class Engine {
public:
    struct Settings {
        bool headless = true;
        float fixedFrameTime = 1.0f / 60.0f;  // frame length of a headless run
        uint64_t seed = 1;
    };

    explicit Engine(Settings settings);
    Engine() : Engine(Settings{}) {}
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    const Settings& GetSettings() const { return settings_; }
    // Unique for every engine made in this process, so per-run statics can tell a new run from the last.
    uint64_t RunId() const { return runId_; }
    Clock& GetClock() { return clock_; }
    Scene& GetScene() { return scene_; }
    TweenService& Tweens() { return tweens_; }
    std::mt19937& Random() { return random_; }

    // Services are driven in the order they were added; the engine owns them.
    template <typename T, typename... Args>
    T& AddService(Args&&... args);
    template <typename T>
    T* GetService() const;

    // One frame: Advance, then Render.
    void Tick(float unscaledDelta, double realElapsed);
    // The simulation of one frame: input, due physics steps, Start, Update, routines, LateUpdate, tweens,
    // destruction, late services. A window runs it at the fixed frame time, as a headless run does, and
    // draws between steps, so the same seed and input give the same game in both.
    void Advance(float unscaledDelta, double realElapsed);
    // The services' render hooks; nothing when headless.
    void Render();
    // Whether a step now would run without waiting for another thread.
    bool StepReady() const;
    // One frame of the fixed headless length.
    void Step() { Tick(settings_.fixedFrameTime, settings_.fixedFrameTime); }
    void StepFrames(int frames);
    // Runs fixed-length frames until this many game seconds have passed; returns the frames run.
    uint64_t RunFor(double gameSeconds);

    // Sends OnApplicationQuit, then destroys every object. Safe to call more than once.
    void Quit();
    bool HasQuit() const { return quit_; }
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

private:
    // By index: a service may be added on first use from inside another service's hook.
    template <typename Hook>
    void ForEachService(Hook hook) {
        for (size_t i = 0; i < services_.size(); ++i)
            hook(*services_[i]);
    }

    Settings settings_;
    uint64_t runId_;
    Clock clock_;
    TweenService tweens_;
    std::vector<std::unique_ptr<EngineService>> services_;
    Scene scene_;
    std::mt19937 random_;
    Engine* previous_ = nullptr;
    bool quit_ = false;
    bool quitRequested_ = false;
};

template <typename T, typename... Args>
T& Engine::AddService(Args&&... args) {
    services_.push_back(std::make_unique<T>(std::forward<Args>(args)...));
    return static_cast<T&>(*services_.back());
}

template <typename T>
T* Engine::GetService() const {
    for (const auto& service : services_) {
        if (T* match = dynamic_cast<T*>(service.get()))
            return match;
    }
    return nullptr;
}

}  // namespace platform
