#pragma once

#include <atomic>
#include <mutex>
#include <vector>

#include "foundation/TypeName.h"
#include "platform/assets/AssetsFwd.h"
#include "platform/engine/Engine.h"

// Base of the scene-wide managers. Instance() finds the one T of the loaded scene, inactive ones
// included, or creates it on an object named "(singleton) <full type name>", and caches it; Existing()
// finds and caches it the same way but never creates one.
//
// The static state belongs to each T and to one engine run: it is fresh again the first time it is
// touched under a new Engine (tests and tools make many in one process), so a flag set while the last
// engine shut down, or a pointer into its scene, never leaks into the next run.
template <typename T>
class Singleton : public platform::Component {
public:
    // Keeps the manager's object across scene loads.
    bool persistent = true;

    // Needs platform/assets/FieldList.h where it is used.
    static void Fields(platform::FieldList<Singleton>& f) { f.Add("persistent", &Singleton::persistent); }

    // Null once any T has been destroyed during this run, also while the app shuts down.
    static T* Instance();
    // The same without creating one: null while the scene has no T.
    static T* Existing();

    void Awake() override;
    void OnDestroy() override;
    ~Singleton() override;

private:
    struct State {
        std::atomic<uint64_t> runId{0};
        std::atomic<bool> isDestroyed{false};
        Singleton* instance = nullptr;  // set and cleared under lockObject, or on the main thread
    };

    // The state for the current run, cleared when the run changed. Call with lockObject held.
    static State& CurrentRun();
    static bool IsCurrentRun() { return state.runId.load() == platform::Engine::Current().RunId(); }
    static T* Find(bool create);

    static inline State state;
    static inline std::recursive_mutex lockObject;
};

template <typename T>
T* Singleton<T>::Instance() {
    return Find(true);
}

template <typename T>
T* Singleton<T>::Existing() {
    return Find(false);
}

template <typename T>
T* Singleton<T>::Find(bool create) {
    // The destroyed flag is read without the lock; only a run change needs the slow path.
    if (IsCurrentRun() && state.isDestroyed.load())
        return nullptr;
    std::lock_guard lock(lockObject);
    State& run = CurrentRun();
    if (run.isDestroyed.load())
        return nullptr;
    if (run.instance)
        return static_cast<T*>(run.instance);
    platform::Scene& scene = platform::Engine::Current().GetScene();
    std::vector<T*> found;
    scene.template FindObjectsOfType<T>(found, true);
    if (found.empty()) {
        if (!create)
            return nullptr;
        platform::SceneObject& object = scene.CreateObject("(singleton) " + FullTypeName<T>());
        run.instance = &object.AddComponent<T>();
        return static_cast<T*>(run.instance);
    }
    // Only the components go; their objects may carry other behaviour.
    for (size_t i = 1; i < found.size(); ++i)
        scene.Destroy(*found[i]);
    run.instance = found.front();
    return found.front();
}

template <typename T>
typename Singleton<T>::State& Singleton<T>::CurrentRun() {
    const uint64_t runId = platform::Engine::Current().RunId();
    if (state.runId.load() != runId) {
        state.instance = nullptr;
        state.isDestroyed.store(false);
        state.runId.store(runId);
    }
    return state;
}

template <typename T>
void Singleton<T>::Awake() {
    if (persistent)
        GetScene().DontDestroyOnLoad(GetSceneObject());
}

template <typename T>
void Singleton<T>::OnDestroy() {
    std::lock_guard lock(lockObject);
    State& run = CurrentRun();
    if (run.instance == this)
        run.instance = nullptr;
    run.isDestroyed.store(true);
}

template <typename T>
Singleton<T>::~Singleton() {
    // A component that never woke gets no OnDestroy; it must not stay cached either.
    std::lock_guard lock(lockObject);
    if (state.instance == this)
        state.instance = nullptr;
}
