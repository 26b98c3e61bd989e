#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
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
#include "platform/audio/AudioService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/QuitSignal.h"
#include "platform/input/InputRecording.h"
#include "platform/input/InputSource.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/log/QuietLog.h"
#include "platform/render/Screen.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Storage.h"
#include "platform/window/WindowedRun.h"
#include "replay/BuildId.h"
#include "replay/ReplayFile.h"
#include "replay/SessionRecording.h"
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

// Where a replay's input comes from in place of the player's and the bot's.
std::unique_ptr<platform::InputSource> ReplayInput(const app::Replay& replay,
                                                   std::unique_ptr<platform::InputSource> window = nullptr) {
    return std::make_unique<platform::ReplayInputSource>(replay.input, std::move(window));
}

// Plays in a window until the player quits, the step limit is reached or the screenshot's frames are
// drawn; beforeClose runs while the scene is still there (the report reads it).
int PlayInWindow(platform::Engine& engine, const platform::Storage& storage, const app::Options& options,
                 uint64_t stepLimit, app::SessionRecording& recording, const app::Replay* replay,
                 const std::function<void()>& beforeClose) {
    platform::WindowOptions window;
    window.dataFolder = storage.Folder();
    window.screenshotFile = options.screenshot;
    window.screenshotFrames = options.frames;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    window.stepLimit = stepLimit;
    // With a screenshot the bot plays the frames before it, which shows the demo at a chosen moment. The
    // session is always recorded, so that F9 can write a bug report of it.
    window.wrapInput =
        [&](std::unique_ptr<platform::InputSource> person) -> std::unique_ptr<platform::InputSource> {
        if (replay)
            return ReplayInput(*replay, std::move(person));
        if (options.autoplay)
            person = app::StartAutoplay(engine, std::move(person));
        return std::make_unique<platform::RecordingInputSource>(std::move(person), recording.Input());
    };
    if (!replay)
        window.onBugReport = [&recording] {
            std::string error;
            const std::filesystem::path file = recording.WriteBugReport(error);
            platform::Log(file.empty() ? "Bug report failed: " + error
                                       : "Bug report written to " + file.string() + " (menagerie --replay " +
                                             file.string() + " plays it)");
        };
    platform::WindowedGame game(engine, window);
    platform::WindowRunResult result = game.Open();
    if (result.status == platform::WindowRunStatus::Finished) {
        while (game.Frame()) {
        }
        beforeClose();
        result = game.Close();
    }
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

int RunGame(const app::Options& options, bool windowed, const app::Replay* replay) {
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
    const uint64_t seed = ChooseSeed(options, windowed);
    // Before the preferences and the save are read: what the session starts from.
    app::SessionRecording recording(folder, seed, options.scene);
    platform::Engine engine(platform::Engine::Settings{.headless = !windowed, .seed = seed});
    engine.AddService<platform::Preferences>(storage);
    // After the preferences, which hold the sound settings. Only a played window opens the sound card: a
    // headless run or a screenshot mixes silently.
    engine.AddService<platform::audio::AudioService>(platform::audio::AudioService::Options{
        .folder = app::AssetsFolder() / "audio", .openDevice = windowed && options.screenshot.empty()});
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
    if (!windowed) {
        if (replay && replay->screenWidth > 0 && replay->screenHeight > 0)
            platform::Screen::Set(replay->screenWidth, replay->screenHeight);
        platform::InputSystem& input = platform::InputSystem::Get(engine);
        if (replay)
            input.SetSource(ReplayInput(*replay));
        else if (options.autoplay)
            app::StartAutoplay(engine);
        if (!options.record.empty())
            input.SetSource(
                std::make_unique<platform::RecordingInputSource>(input.TakeSource(), recording.Input()));
    }
    app::RunReport& figures = engine.AddService<app::RunReport>(engine);
    app::StateDigest* digest =
        options.digest.empty() ? nullptr : &engine.AddService<app::StateDigest>(engine);
    nlohmann::ordered_json report;
    const auto addFigures = [&] {
        island.AddToReport(report);
        figures.AddToReport(report);
        // How often each effect was asked for: the run's sound, heard or not.
        if (const auto* sound = platform::audio::AudioService::Of(engine))
            report["sounds_played"] = sound->Plays();
    };

    // In a window SDL turns SIGINT and SIGTERM into a quit event, which ends the run the same way. A
    // window runs for --seconds only when they are given; a player's window runs until closed.
    if (windowed) {
        const auto started = std::chrono::steady_clock::now();
        const double gameStart = engine.GetClock().Time();
        const uint64_t limit = options.secondsGiven ? app::PlannedFrames(engine, options.seconds) : 0;
        const uint64_t firstFrame = engine.GetClock().FrameCount();
        std::optional<std::string> failure;
        const int played = PlayInWindow(engine, storage, options, limit, recording, replay, [&] {
            failure = loader.TakeFailure();
            report = app::TimingReport(engine.GetClock().FrameCount() - firstFrame,
                                       engine.GetClock().Time() - gameStart,
                                       std::chrono::steady_clock::now() - started);
            addFigures();
        });
        if (failure)
            return kBadInput;
        if (played != 0)
            return played;
        if (std::string error; !options.record.empty() && !recording.Write(options.record, error)) {
            std::cerr << "menagerie: " << error << '\n';
            return 1;
        }
        // A player's window writes a report only when asked for one; a replay always ends with one.
        if (options.report.empty() && !replay)
            return 0;
    } else {
        std::optional<std::string> failure;
        report = app::RunHeadless(engine, options.seconds, [&] {
            failure = loader.TakeFailure();
            return !failure && !platform::QuitSignalled();
        });
        if (failure)
            return kBadInput;
        addFigures();
    }
    bool written = true;
    if (std::string error; !windowed && !options.record.empty() && !recording.Write(options.record, error)) {
        std::cerr << "menagerie: " << error << '\n';
        written = false;
    }
    engine.Quit();
    // Counted after the quit save, which is the last try.
    report["saves_failed"] = saves.Failures();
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

// The fresh data folder a replay plays in when none is given, removed afterwards.
class ReplayFolder {
public:
    ReplayFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "menagerie-replay-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~ReplayFolder() {
        std::error_code ignored;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
    }
    ReplayFolder(const ReplayFolder&) = delete;
    ReplayFolder& operator=(const ReplayFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Makes the options play the replay: its seed, scene and length, its input instead of the bot's, in a
// data folder holding exactly the files it started from. Returns what stands in the way, if anything.
std::string PrepareReplay(const app::Replay& replay, app::Options& options,
                          std::optional<ReplayFolder>& made) {
    if (const std::string build = app::BuildId(app::AssetsFolder()); replay.build != build && !options.force)
        return options.replay + " was recorded by another build of the game (" + replay.build + ", this is " +
               build + "); it would not play the same. --force plays it anyway";
    std::filesystem::path folder = options.dataDir;
    std::error_code error;
    if (folder.empty()) {
        made.emplace();
        if (made->Path().empty())
            return "no temporary data folder could be made for the replay";
        folder = made->Path();
    } else if (std::filesystem::exists(folder, error) && !std::filesystem::is_empty(folder, error)) {
        // A replay starts from its own save; it must never overwrite a player's.
        return "a replay plays in an empty data folder, and " + folder.string() + " is not empty";
    }
    std::filesystem::create_directories(folder, error);
    for (const auto& [name, text] : replay.startFiles) {
        std::ofstream file(folder / name, std::ios::binary | std::ios::trunc);
        file << text;
        file.close();
        if (file.fail())
            return "could not place the replay's " + name + " in " + folder.string();
    }
    options.dataDir = folder.string();
    options.seed = replay.seed;
    options.seedGiven = true;
    options.scene = replay.scene;
    options.autoplay = false;
    options.seconds = static_cast<double>(replay.input.frames) * platform::Engine::Settings{}.fixedFrameTime;
    options.secondsGiven = true;
    return {};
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
    std::optional<app::Replay> replay;
    std::optional<ReplayFolder> replayFolder;
    if (!options.replay.empty()) {
        std::string error;
        replay = app::ReadReplay(options.replay, error);
        if (replay)
            error = PrepareReplay(*replay, options, replayFolder);
        if (!error.empty()) {
            std::cerr << "menagerie: " << error << '\n';
            return kBadInput;
        }
    }
    const app::Replay* played = replay ? &*replay : nullptr;
    const bool wantsWindow = !options.headless || !options.screenshot.empty();
    if (wantsWindow && HasDisplay()) {
        const int windowed = RunGame(options, true, played);
        if (windowed != kNoDisplay)
            return windowed;
    } else if (wantsWindow) {
        std::cerr << "menagerie: no display found; running headless.\n";
    }
    if (!options.screenshot.empty()) {
        std::cerr << "menagerie: a screenshot needs a display\n";
        return 1;
    }
    return RunGame(options, false, played);
}
