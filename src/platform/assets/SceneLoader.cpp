#include "platform/assets/SceneLoader.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/FilePlanner.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace platform {

namespace {
// Share of the progress bar the reading takes; building fills the rest up to 0.9.
constexpr float kReadShare = 0.2f;
constexpr float kReadyProgress = 0.9f;
constexpr size_t kWhole = std::numeric_limits<size_t>::max();
}  // namespace

SceneLoader::SceneLoader(Engine& engine) : scene_(engine.GetScene()) {}

SceneLoader::~SceneLoader() {
    // Reading threads finish on their own; their plans are dropped with the operations.
    for (auto& operation : operations_) {
        if (operation->reading_.valid())
            operation->reading_.wait();
    }
}

SceneLoader& SceneLoader::Of(Engine& engine) {
    if (SceneLoader* loader = engine.GetService<SceneLoader>())
        return *loader;
    return engine.AddService<SceneLoader>(engine);
}

SceneLoader& SceneLoader::Current() {
    return Of(Engine::Current());
}

LoadResult SceneLoader::LoadScene(const std::filesystem::path& file) {
    std::shared_ptr<Operation> operation = Start(file);
    operation->plan_ = PlanLoad(file, true, assets_);
    Advance(*operation, kWhole);
    if (operation->Failed())
        return {false, operation->error_};
    operations_.push_back(operation);
    return {};
}

LoadResult SceneLoader::LoadAssets(const std::filesystem::path& file) {
    std::unique_ptr<LoadPlan> plan = PlanLoad(file, false, assets_);
    LoadErrors& errors = plan->errors;
    if (errors.Empty()) {
        Operation check;
        check.plan_ = std::move(plan);
        CheckTemplates(check);
        plan = std::move(check.plan_);
        errors.Append(check.buildErrors_);
    }
    if (!errors.Empty()) {
        Log(errors.Text());
        return {false, errors.Text()};
    }
    assets_.Commit(*plan);
    return {};
}

std::shared_ptr<const SceneLoadOperation> SceneLoader::LoadSceneAsync(const std::filesystem::path& file) {
    std::shared_ptr<Operation> operation = Start(file);
    const AssetDatabase& assets = assets_;
#ifdef __EMSCRIPTEN__
    // No threads in the browser build: the file is read at once, between frames.
    std::promise<std::unique_ptr<LoadPlan>> read;
    try {
        read.set_value(PlanLoad(file, true, assets));
    } catch (...) {
        read.set_exception(std::current_exception());
    }
    operation->reading_ = read.get_future();
#else
    operation->reading_ =
        std::async(std::launch::async, [file, &assets] { return PlanLoad(file, true, assets); });
#endif
    operations_.push_back(operation);
    return operation;
}

std::shared_ptr<const SceneLoadOperation> SceneLoader::LoadSceneAsync(int sceneIndex) {
    if (sceneIndex >= 0 && static_cast<size_t>(sceneIndex) < sceneList_.size()) {
        return LoadSceneAsync(sceneList_[sceneIndex]);
    }
    std::shared_ptr<Operation> operation = Start("scene #" + std::to_string(sceneIndex));
    operations_.push_back(operation);
    Fail(*operation, "no scene with the index " + std::to_string(sceneIndex) + " (the scene list holds " +
                         std::to_string(sceneList_.size()) + ")");
    return operation;
}

std::optional<std::string> SceneLoader::TakeFailure() {
    return std::exchange(failure_, std::nullopt);
}

void SceneLoader::BeginFrame() {
    // Copy: a switch may start another load from a component's Awake.
    const auto running = operations_;
    for (const auto& operation : running)
        Advance(*operation, sliceSize_);
    std::erase_if(operations_,
                  [](const auto& operation) { return operation->IsDone() || operation->Failed(); });
}

std::shared_ptr<SceneLoadOperation> SceneLoader::Start(const std::filesystem::path& file) {
    auto operation = std::make_shared<Operation>();
    operation->file_ = file.lexically_normal().string();
    return operation;
}

bool SceneLoader::HoldsStep() const {
    for (const auto& operation : operations_) {
        if (operation->stage_ == Operation::Stage::Reading && !operation->plan_ &&
            operation->reading_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return true;
    }
    return false;
}

// One step of a load: as much as the slice allows, stopping at the switch, which waits for the next
// frame once everything is ready.
void SceneLoader::Advance(Operation& operation, size_t slice) {
    using Stage = Operation::Stage;
    if (operation.stage_ == Stage::Reading) {
        if (!operation.plan_) {
            // The step waits for the reading thread, so the switch falls on the same step in every run; a
            // window keeps drawing without stepping while the thread reads (HoldsStep).
            operation.reading_.wait();
            operation.plan_ = operation.reading_.get();
        }
        if (!operation.plan_->errors.Empty())
            return Fail(operation, operation.plan_->errors.Text());
        BeginBuilding(operation);
    }
    if (operation.stage_ == Stage::Ready) {
        if (slice == kWhole)
            return;
        return Switch(operation);
    }
    if (!operation.staging_) {
        if (operation.stage_ != Stage::Done && operation.stage_ != Stage::Failed) {
            Fail(operation, operation.file_ + ": the load was interrupted");
        }
        return;
    }
    TreeBuild& build = *operation.build_;
    BuildContext context{{}, nullptr, &operation.buildErrors_};
    // An asynchronous load does one stage per frame at most, so no frame carries more than one slice.
    if (operation.stage_ == Stage::Creating) {
        build.CreateObjects(scene_, &operation.staging_->GetTransform(), nullptr, slice);
        if (!build.Created() || slice != kWhole) {
            if (build.Created())
                operation.stage_ = Stage::Applying;
            return UpdateProgress(operation);
        }
        operation.stage_ = Stage::Applying;
    }
    if (operation.stage_ == Stage::Applying) {
        build.ApplySettings(context, slice);
        if (!build.Applied())
            return UpdateProgress(operation);
        operation.stage_ = Stage::Checking;
    }
    if (operation.stage_ == Stage::Checking) {
        std::vector<Ref<SceneObject>>& table = *operation.plan_->sceneTable;
        table.assign(build.Objects().begin(), build.Objects().end());
        CheckTemplates(operation);
        ComponentRegistry::Global().CheckSceneRules(table, operation.file_, operation.buildErrors_);
        if (!operation.buildErrors_.Empty())
            return Fail(operation, operation.buildErrors_.Text());
        operation.stage_ = Stage::Ready;
    }
    UpdateProgress(operation);
}

void SceneLoader::BeginBuilding(Operation& operation) {
    SceneObject& staging = scene_.CreateObject("[loading " + operation.file_ + "]");
    staging.SetActive(false);
    scene_.DontDestroyOnLoad(staging);
    operation.staging_ = staging;
    operation.build_ = std::make_unique<TreeBuild>(operation.plan_->scene);
    operation.stage_ = Operation::Stage::Creating;
    UpdateProgress(operation);
}

// Builds each new template once out of sight, so a component reference that finds no component of its
// type is reported now rather than skipped silently in play.
void SceneLoader::CheckTemplates(Operation& operation) {
    LoadPlan& plan = *operation.plan_;
    if (plan.templatePlans.empty())
        return;
    SceneObject& trial = scene_.CreateObject("[checking templates]");
    trial.SetActive(false);
    for (size_t i = 0; i < plan.templatePlans.size(); ++i) {
        Scene::BuildScope build(scene_);
        SceneObject& root = scene_.CreateObject(plan.templates[i]->Name(), &trial.GetTransform());
        BuildTemplate(*plan.templatePlans[i], root, &operation.buildErrors_);
    }
    scene_.Destroy(trial);
}

void SceneLoader::Switch(Operation& operation) {
    scene_.DestroyLoadedObjects();
    scene_.FlushDestroyed();
    assets_.Commit(*operation.plan_);
    {
        // Every new object is in place before the first Awake, as in a scene loaded in one piece.
        Scene::BuildScope build(scene_);
        operation.staging_->GetTransform().DetachChildren(false);
    }
    instances_.Prune();
    instances_.Add(operation.plan_->scene, operation.build_->Objects());
    scene_.Destroy(*operation.staging_);
    operation.build_.reset();
    operation.stage_ = Operation::Stage::Done;
    operation.progress_ = 1.0f;
    onSceneLoaded.Invoke(operation.file_);
}

void SceneLoader::Fail(Operation& operation, std::string error) {
    if (SceneObject* staging = operation.staging_.Get())
        scene_.Destroy(*staging);
    operation.build_.reset();
    operation.plan_.reset();
    operation.stage_ = Operation::Stage::Failed;
    operation.error_ = std::move(error);
    Log(operation.error_);
    // A synchronous load tells its caller directly; only loads running across frames are kept for
    // TakeFailure.
    const bool running = std::any_of(operations_.begin(), operations_.end(),
                                     [&](const auto& known) { return known.get() == &operation; });
    if (running && !failure_)
        failure_ = operation.error_;
}

void SceneLoader::UpdateProgress(Operation& operation) {
    using Stage = Operation::Stage;
    if (operation.stage_ == Stage::Ready) {
        operation.progress_ = kReadyProgress;
        return;
    }
    if (!operation.build_)
        return;
    const size_t nodes = std::max<size_t>(operation.plan_->scene.nodes.size(), 1);
    const float built =
        static_cast<float>(operation.build_->CreatedCount() + operation.build_->AppliedCount()) /
        static_cast<float>(2 * nodes);
    operation.progress_ = kReadyProgress * (kReadShare + (1.0f - kReadShare) * built);
}

}  // namespace platform
