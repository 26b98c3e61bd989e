#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "GameScenes.h"
#include "HeadlessRun.h"
#include "IslandScene.h"
#include "Options.h"
#include "autoplay/Autoplay.h"
#include "persistence/SaveCheck.h"
#include "persistence/SaveHealth.h"
#include "persistence/SaveImplementation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/QuitSignal.h"
#include "platform/input/InputSource.h"
#include "platform/log/Log.h"
#include "platform/log/QuietLog.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Storage.h"
#include "platform/window/WindowedRun.h"
#include "report/RunReport.h"
#include "report/StateDigest.h"
#include "tools/NavMeshAnalytics.h"

namespace {

constexpr int kBadInput = 2;
constexpr int kFolderTaken = 3;
constexpr int kNoDisplay = -1;  // not an exit code: the caller falls back to a headless run

// Descriptors 0 to 2 that the caller left closed are taken by /dev/null, so no file the game opens (the
// folder lock, a save) can take one and receive what is printed. Returns whether standard output was open.
bool ReserveStandardDescriptors() {
    const bool outputOpen = ::fcntl(STDOUT_FILENO, F_GETFD) != -1;
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1)
            continue;
        const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
    return outputOpen;
}

bool standardOutputOpen = true;

bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

platform::Engine::Settings HeadlessSettings(const app::Options& options) {
    return platform::Engine::Settings{.headless = true, .seed = options.seed};
}

// Plays in a window until the player quits, or renders the frames of a screenshot.
int PlayInWindow(platform::Engine& engine, const platform::Storage& storage, const app::Options& options) {
    platform::WindowOptions window;
    window.dataFolder = storage.Folder();
    window.screenshotFile = options.screenshot;
    window.screenshotFrames = options.frames;
    // With a screenshot the bot plays the frames before it, which shows the demo at a chosen moment.
    if (options.autoplay) {
        window.wrapInput = [&engine](std::unique_ptr<platform::InputSource> person) {
            return app::StartAutoplay(engine, std::move(person));
        };
    }
    const platform::WindowRunResult result = platform::RunWindowed(engine, window);
    switch (result.status) {
        case platform::WindowRunStatus::NoDisplay:
            std::cerr << "menagerie: " << result.message << "; running headless.\n";
            return kNoDisplay;
        case platform::WindowRunStatus::Failed:
            std::cerr << "menagerie: " << result.message << '\n';
            return 1;
        case platform::WindowRunStatus::ScreenshotWritten:
            std::cout << "Screenshot written to " << options.screenshot << '\n';
            engine.Quit();
            return 0;
        case platform::WindowRunStatus::Finished:
            return 0;
    }
    return 1;
}

// Bakes the navigation mesh of the run's scene and prints the analysis lines, and only those: the
// scene's session and save lines are no part of the tool's output.
int RunNavMeshTool(const app::Options& options) {
    std::optional<platform::QuietLog> quiet(std::in_place);
    platform::Engine engine(HeadlessSettings(options));
    app::RegisterComponents();
    platform::SceneLoader& loader = platform::SceneLoader::Of(engine);
    app::Options sceneOptions = options;
    if (sceneOptions.scene.empty())
        sceneOptions.scene = (app::AssetsFolder() / "scenes" / app::IslandScene::kFileName).string();
    if (const platform::LoadResult loaded = app::StartScenes(loader, sceneOptions); !loaded) {
        quiet.reset();
        platform::Log(loaded.error);
        return kBadInput;
    }
    engine.Step();  // the loaded scene takes over at the start of a frame
    quiet.reset();
    const int result = RunNavMeshReport(engine);
    quiet.emplace();  // until the engine has shut the scene down
    return result;
}

// Tells whether a save file would load, checked against the save manager of the game's scene: the
// scene is built (its components created) but never runs a frame, so nothing is loaded or saved.
int RunSaveCheck(const app::Options& options) {
    platform::Engine engine(HeadlessSettings(options));
    app::RegisterComponents();
    platform::SceneLoader& loader = platform::SceneLoader::Of(engine);
    const std::filesystem::path scene = options.scene.empty()
                                            ? app::AssetsFolder() / "scenes" / app::IslandScene::kFileName
                                            : std::filesystem::path(options.scene);
    if (!loader.LoadScene(scene))
        return kBadInput;
    loader.BeginFrame();  // the switch to the loaded scene, which creates its components
    auto* save = engine.GetScene().FindObjectOfType<IdleFramework::SaveImplementation>(true);
    return IdleFramework::SaveCheck(options.commandFile, std::cout, save);
}

// A windowed game without --seed plays a new random stream each time; the log tells how to replay it.
uint64_t ChooseSeed(const app::Options& options, bool windowed) {
    const auto clock = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    const uint64_t seed = app::RunSeed(options, windowed, clock);
    if (!options.seedGiven && windowed)
        platform::Log("menagerie: seed " + std::to_string(seed) + " (from the clock; --seed " +
                      std::to_string(seed) + " plays the same again)");
    return seed;
}

// A data folder that is some other kind of file could never hold a save: said before anything runs.
std::string DataFolderProblem(const std::filesystem::path& folder) {
    std::error_code error;
    const auto status = std::filesystem::status(folder, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status))
        return "the data folder " + folder.string() + " is a file, not a folder";
    return {};
}

// The progress of a headless run that could not be saved is a failed run.
int SaveOutcome(const IdleFramework::SaveHealth& health) {
    if (!health.Failing())
        return 0;
    std::cerr << "menagerie: progress could not be saved: " << health.Reason() << '\n';
    return 1;
}

int RunGame(const app::Options& options, bool windowed) {
    const std::filesystem::path folder = platform::Storage::ChooseFolder(options.dataDir);
    if (const std::string problem = DataFolderProblem(folder); !problem.empty()) {
        std::cerr << "menagerie: " << problem << '\n';
        return kBadInput;
    }
    platform::Storage storage(folder, platform::Storage::Access::Exclusive);
    if (!storage.Refusal().empty()) {
        std::cerr << "menagerie: " << storage.Refusal() << '\n';
        return kFolderTaken;
    }
    if (platform::WriteResult opened = storage.OpenLog(); !opened) {
        // The game still runs; it just cannot keep a log or saves until the folder is usable.
        platform::Log("menagerie: " + opened.error);
    }
    platform::Engine engine(
        platform::Engine::Settings{.headless = !windowed, .seed = ChooseSeed(options, windowed)});
    engine.AddService<platform::Preferences>(storage);
    const IdleFramework::SaveHealth& saves = IdleFramework::SaveHealth::Of(engine);
    app::RegisterComponents();
    platform::SceneLoader& loader = platform::SceneLoader::Of(engine);
    app::IslandScene island(engine);
    // Before the scenes load, so a long load can be stopped too. In a window SDL turns them into a quit
    // event.
    if (!windowed)
        platform::InstallQuitSignals();
    // A bad scene file has already been reported through the log, with its file and place.
    if (!app::StartScenes(loader, options))
        return kBadInput;

    // In a window SDL turns SIGINT and SIGTERM into a quit event, which ends the run the same way.
    if (windowed)
        return PlayInWindow(engine, storage, options);
    if (options.autoplay)
        app::StartAutoplay(engine);
    app::RunReport& figures = engine.AddService<app::RunReport>(engine);
    app::StateDigest* digest =
        options.digest.empty() ? nullptr : &engine.AddService<app::StateDigest>(engine);

    std::optional<std::string> failure;
    nlohmann::ordered_json report = app::RunHeadless(engine, options.seconds, [&] {
        failure = loader.TakeFailure();
        return !failure && !platform::QuitSignalled();
    });
    if (failure)
        return kBadInput;
    island.AddToReport(report);
    figures.AddToReport(report);
    engine.Quit();
    // Counted after the quit save, which is the last try.
    report["saves_failed"] = saves.Failures();
    bool written = true;
    if (std::string error; !options.pace.empty() && !figures.WritePace(options.pace, error)) {
        std::cerr << "menagerie: " << error << '\n';
        written = false;
    }
    if (std::string error; digest && !digest->Write(options.digest, error)) {
        std::cerr << "menagerie: " << error << '\n';
        written = false;
    }
    const bool toStandardOutput = options.report.empty() || options.report == "-";
    std::string error = toStandardOutput && !standardOutputOpen ? "standard output is closed" : "";
    if (!error.empty() || !app::WriteReport(report, options.report, error)) {
        std::cerr << "menagerie: could not write the report to " << (toStandardOutput ? "-" : options.report)
                  << ": " << error << '\n';
        return 1;
    }
    if (const int saved = SaveOutcome(saves); saved != 0)
        return saved;
    return written ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    standardOutputOpen = ReserveStandardDescriptors();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const app::ParseResult parsed = app::ParseOptions(arguments);
    if (!parsed.options) {
        std::cerr << "menagerie: " << parsed.error << "\nTry 'menagerie --help'.\n";
        return kBadInput;
    }
    app::Options options = *parsed.options;
    if (options.help) {
        std::cout << app::HelpText();
        return 0;
    }
    if (options.command == "navmesh-report")
        return RunNavMeshTool(options);
    if (options.command == "save-check")
        return RunSaveCheck(options);
    const bool wantsWindow = !options.headless || !options.screenshot.empty();
    if (wantsWindow && HasDisplay()) {
        const int windowed = RunGame(options, true);
        if (windowed != kNoDisplay)
            return windowed;
    } else if (wantsWindow) {
        std::cerr << "menagerie: no display found; running headless.\n";
    }
    if (!options.screenshot.empty()) {
        std::cerr << "menagerie: a screenshot needs a display\n";
        return 1;
    }
    return RunGame(options, false);
}
