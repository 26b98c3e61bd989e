// The browser build's entry point. The page has mounted the data folder from IndexedDB, taken the
// one-tab lock and turned the address's options into arguments before this runs. main returns once the
// game is started; the page's animation frames run it from then on, so what they use lives on the heap
// for as long as the page.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameScenes.h"
#include "IslandScene.h"
#include "Options.h"
#include "autoplay/Autoplay.h"
#include "autoplay/AutoplayInput.h"
#include "persistence/SaveImplementation.h"
#include "platform/audio/AudioService.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputSource.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Transform.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Storage.h"
#include "platform/ui/RectTransform.h"
#include "platform/window/WindowedRun.h"
#include "player/PlayerController.h"
#include "report/RunReport.h"
#include "ui/SettingsPopup.h"

namespace {

constexpr int kBadInput = 2;
constexpr double kExtraStepSeconds = 0.010;

struct BrowserGame {
    BrowserGame(const app::Options& chosen, uint64_t seed, double seconds)
        : options(chosen),
          reportAfter(seconds),
          storage(platform::Storage::ChooseFolder(chosen.dataDir), platform::Storage::Access::Exclusive),
          engine(platform::Engine::Settings{.headless = false, .seed = seed}),
          island(engine) {}

    app::Options options;
    double reportAfter;  // game seconds; none when zero
    platform::Storage storage;
    platform::Engine engine;
    app::IslandScene island;
    app::RunReport* figures = nullptr;
    const app::AutoplayInput* bot = nullptr;  // owned by the engine's input system
    double startTime = 0;
    double wallStart = 0;
    uint64_t frames = 0;  // game steps, drawn or not
    uint64_t drawnFrames = 0;
    double logicSeconds = 0;
    bool reported = false;

    nlohmann::ordered_json Report() {
        nlohmann::ordered_json report;
        const double gameSeconds = engine.GetClock().Time() - startTime;
        const double wallSeconds = (emscripten_get_now() - wallStart) / 1000.0;
        report["frames"] = frames;
        report["game_seconds"] = gameSeconds;
        report["wall_seconds"] = wallSeconds;
        report["sim_speed"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0.0;
        report["drawn_frames"] = drawnFrames;
        report["logic_ms_per_frame"] = frames > 0 ? 1000.0 * logicSeconds / static_cast<double>(frames) : 0.0;
        island.AddToReport(report);
        figures->AddToReport(report);
        if (const auto* sound = platform::audio::AudioService::Of(engine))
            report["sounds_played"] = sound->Plays();
        return report;
    }

    // After the run's game seconds the report goes to the console once, as a headless run prints it;
    // the game goes on.
    void AfterFrame(double logic, int steps) {
        frames += static_cast<uint64_t>(steps);
        ++drawnFrames;
        logicSeconds += logic;
        if (reported || reportAfter <= 0 || engine.GetClock().Time() - startTime < reportAfter)
            return;
        reported = true;
        std::cout << Report().dump() << std::endl;
    }

    // The page is hidden or left: what is marked is saved now, and the storage hands it to IndexedDB.
    void SaveNow() {
        if (auto* save = engine.GetScene().FindObjectOfType<IdleFramework::SaveImplementation>(true))
            save->SaveBeforeQuit();
        if (platform::Preferences::HasCurrent()) {
            if (const platform::WriteResult written = platform::Preferences::Current().Flush(); !written)
                platform::Log("menagerie: " + written.error);
        }
    }
};

BrowserGame* game = nullptr;
std::string lastState;

}  // namespace

// The page shows why the game could not start, in place of the canvas.
EM_JS(void, TellPageNotStarted, (const char* message), {
    if (Module["menagerieFailed"])
        Module["menagerieFailed"](UTF8ToString(message));
});

extern "C" {

EMSCRIPTEN_KEEPALIVE void menagerie_save_now() {
    if (game)
        game->SaveNow();
}

// For the page and its tests: the run report so far, with the player's position in the world.
EMSCRIPTEN_KEEPALIVE const char* menagerie_state() {
    if (!game || !game->figures)
        return "{}";
    nlohmann::ordered_json state = game->Report();
    if (auto* player = game->engine.GetScene().FindObjectOfType<PlayerController>()) {
        const glm::vec3 position = player->GetTransform().Position();
        state["player_position"] = {position.x, position.y, position.z};
    }
    // Whether the bot still plays: a person's key or touch takes over from it.
    state["bot_playing"] = game->bot && !game->bot->HandedBack();
    if (auto* sound = platform::audio::AudioService::Of(game->engine)) {
        const platform::audio::Mixer::Peaks peaks = sound->GetMixer().RecentPeaks();
        state["sound_device_open"] = sound->DeviceOpen();
        state["sound_peak"] = peaks.output;
        state["effects_peak"] = peaks.effects;
    }
    if (auto* settings = game->engine.GetScene().FindObjectOfType<SettingsPopup>(true)) {
        state["settings_open"] = settings->IsOpen();
        // The gear's centre in screen fractions from the bottom-left corner, where a test taps it.
        if (platform::Button* gear = settings->openButton.Get()) {
            if (auto* rect = gear->GetComponent<platform::RectTransform>()) {
                const glm::vec2 centre = rect->ScreenRect().Center() / platform::Screen::Size();
                state["settings_gear"] = {centre.x, centre.y};
            }
        }
    }
    lastState = state.dump();
    return lastState.c_str();
}

// For the tests: where a world point shows under the camera now, as fractions of the screen from its
// bottom-left corner.
EMSCRIPTEN_KEEPALIVE const char* menagerie_screen_point(float x, float y, float z) {
    const platform::Camera* camera = platform::Camera::Main();
    if (!camera)
        return "null";
    const glm::vec3 shown = camera->WorldToScreenPoint({x, y, z});
    const glm::vec2 size = platform::Screen::Size();
    lastState = nlohmann::json::array({shown.x / size.x, shown.y / size.y}).dump();
    return lastState.c_str();
}
}

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const app::ParseResult parsed = app::ParseOptions(arguments);
    if (!parsed.options) {
        std::cerr << "menagerie: " << parsed.error << '\n';
        return kBadInput;
    }
    const app::Options& options = *parsed.options;
    const auto clock = static_cast<uint64_t>(emscripten_get_now() * 1000.0);
    // The report is asked for with ?seconds=N; without it the game just plays.
    const bool timed = options.secondsGiven;
    game = new BrowserGame(options, app::RunSeed(options, true, clock), timed ? options.seconds : 0.0);
    if (!game->storage.Refusal().empty()) {
        std::cerr << "menagerie: " << game->storage.Refusal() << '\n';
        return kBadInput;
    }
    if (platform::WriteResult opened = game->storage.OpenLog(); !opened)
        platform::Log("menagerie: " + opened.error);
    platform::Engine& engine = game->engine;
    engine.AddService<platform::Preferences>(game->storage);
    // After the preferences, which hold the sound settings; the page may make sound from the first touch,
    // click or key on.
    engine.AddService<platform::audio::AudioService>(
        platform::audio::AudioService::Options{.folder = app::AssetsFolder() / "audio", .openDevice = true});
    app::RegisterComponents();
    platform::SceneLoader& loader = platform::SceneLoader::Of(engine);
    if (!app::StartScenes(loader, options))
        return kBadInput;
    game->figures = &engine.AddService<app::RunReport>(engine);
    game->startTime = engine.GetClock().Time();
    game->wallStart = emscripten_get_now();

    platform::WindowOptions window;
    window.dataFolder = game->storage.Folder();
    // The page's canvas fills the page; its size in CSS pixels is the window's.
    double width = 0;
    double height = 0;
    emscripten_get_element_css_size("#canvas", &width, &height);
    window.width = static_cast<int>(width);
    window.height = static_cast<int>(height);
    if (options.autoplay) {
        // A timed run goes as fast as the page allows: steps beyond those due fill most of each
        // animation frame.
        if (timed)
            window.extraStepSeconds = kExtraStepSeconds;
        window.wrapInput = [&engine](std::unique_ptr<platform::InputSource> person) {
            std::unique_ptr<platform::InputSource> bot = app::StartAutoplay(engine, std::move(person));
            game->bot = static_cast<app::AutoplayInput*>(bot.get());
            return bot;
        };
    }
    window.afterFrame = [](double logic, int steps) { game->AfterFrame(logic, steps); };
    const platform::WindowRunResult started = platform::StartInBrowser(engine, std::move(window));
    if (started.status != platform::WindowRunStatus::Finished) {
        std::cerr << "menagerie: " << started.message << '\n';
        TellPageNotStarted(started.message.c_str());
        return 1;
    }
    EM_ASM({
        if (Module["menagerieStarted"])
            Module["menagerieStarted"]();
    });
    return 0;
}
