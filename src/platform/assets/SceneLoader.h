#pragma once

#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/LoadPlan.h"
#include "platform/assets/TemplateInstances.h"
#include "platform/engine/EngineService.h"
#include "platform/events/Event.h"
#include "platform/scene/Object.h"

namespace platform {

class Engine;
class Scene;

// The outcome of loading a file: ok, or every problem found, each with the file and the place.
struct LoadResult {
    bool ok = true;
    std::string error;
    explicit operator bool() const { return ok; }
};

// One scene load in progress. Progress goes from 0 to 0.9 while the file is read and the objects are
// built, stays at 0.9 once everything is ready, and the switch to the new scene follows at the start of
// the next frame; then the load is done (progress 1). A failed load never switches.
class SceneLoadOperation {
public:
    float Progress() const { return progress_; }
    bool IsDone() const { return stage_ == Stage::Done; }
    bool Failed() const { return stage_ == Stage::Failed; }
    // The problems, when the load failed.
    const std::string& Error() const { return error_; }
    const std::string& File() const { return file_; }

private:
    friend class SceneLoader;
    enum class Stage { Reading, Creating, Applying, Checking, Ready, Done, Failed };

    std::string file_;
    Stage stage_ = Stage::Reading;
    float progress_ = 0.0f;
    std::string error_;
    std::future<std::unique_ptr<LoadPlan>> reading_;
    std::unique_ptr<LoadPlan> plan_;
    std::unique_ptr<TreeBuild> build_;
    Ref<SceneObject> staging_;  // inactive and kept across loads while the new objects are built under it
    LoadErrors buildErrors_;
};

// Loads scene and data-asset files into the engine's scene and its asset database. A scene load builds
// the new objects out of sight, checks everything, and only then replaces the current scene's objects
// (except those kept across scene loads); a bad file leaves the running scene as it was.
//
// An engine service: add it to the engine at start-up (Of does, on first use) so asynchronous loads
// advance each frame. Adding it from inside another service's pass would grow the engine's service list
// while it is walked, so Of is first called before the frame loop.
class SceneLoader : public EngineService {
public:
    // Objects created, and objects given their settings, per frame of an asynchronous load.
    static constexpr size_t kDefaultSliceSize = 200;

    explicit SceneLoader(Engine& engine);
    ~SceneLoader() override;

    // The engine's loader, added on first use.
    static SceneLoader& Of(Engine& engine);
    static SceneLoader& Current();

    AssetDatabase& Assets() { return assets_; }
    const AssetDatabase& Assets() const { return assets_; }
    // The objects of the loaded scenes that are instances of template files, for writing them back.
    const TemplateInstances& Instances() const { return instances_; }

    // Reads, checks and builds a scene file now; the switch to it happens at the start of the next frame
    // (as scene loads do in most engines, so a load asked for inside a frame does not pull objects away
    // from under it). Fails, changing nothing, when any file is bad.
    LoadResult LoadScene(const std::filesystem::path& file);
    // Reads a data-asset or template file (and its includes) into the asset database now.
    LoadResult LoadAssets(const std::filesystem::path& file);

    // Reads and parses on a background thread, builds in slices on the main thread across frames. A
    // headless engine joins the reading thread at the start of the next frame, which keeps its runs
    // reproducible.
    std::shared_ptr<const SceneLoadOperation> LoadSceneAsync(const std::filesystem::path& file);
    // By index in the scene list; an index outside the list gives a failed load.
    std::shared_ptr<const SceneLoadOperation> LoadSceneAsync(int sceneIndex);

    // The app's list of scenes, by index ("built scenes").
    void SetSceneList(std::vector<std::filesystem::path> scenes) { sceneList_ = std::move(scenes); }
    const std::vector<std::filesystem::path>& SceneList() const { return sceneList_; }

    void SetSliceSize(size_t objectsPerFrame) { sliceSize_ = objectsPerFrame > 0 ? objectsPerFrame : 1; }
    bool IsLoading() const { return !operations_.empty(); }
    bool HoldsStep() const override;
    // Raised with the scene file once its objects have replaced the previous scene's, before their first
    // frame.
    Event<const std::filesystem::path&> onSceneLoaded;

    // The message of the first load that failed since the last call, if any (for the app to exit on).
    std::optional<std::string> TakeFailure();

    void BeginFrame() override;

private:
    using Operation = SceneLoadOperation;

    std::shared_ptr<Operation> Start(const std::filesystem::path& file);
    void Advance(Operation& operation, size_t slice);
    void BeginBuilding(Operation& operation);
    void CheckTemplates(Operation& operation);
    void Switch(Operation& operation);
    void Fail(Operation& operation, std::string error);
    void UpdateProgress(Operation& operation);

    Scene& scene_;
    AssetDatabase assets_;
    TemplateInstances instances_;
    std::vector<std::filesystem::path> sceneList_;
    std::vector<std::shared_ptr<Operation>> operations_;
    std::optional<std::string> failure_;
    size_t sliceSize_ = kDefaultSliceSize;
};

}  // namespace platform
