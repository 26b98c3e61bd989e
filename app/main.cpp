#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "HeadlessRun.h"
#include "Options.h"
#include "demo/DemoScene.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Storage.h"
#include "tools/NavMeshAnalytics.h"

namespace {

bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// Bakes the demo island's navigation mesh and prints the analysis lines.
int RunNavMeshTool(const app::Options& options) {
    platform::Engine engine(platform::Engine::Settings{.headless = true, .seed = options.seed});
    app::DemoScene demo(engine);
    return ::RunNavMeshReport(engine);
}

int RunGame(const app::Options& options) {
    platform::Storage storage(platform::Storage::ChooseFolder(options.dataDir));
    if (platform::WriteResult opened = storage.OpenLog(); !opened) {
        // The game still runs; it just cannot keep a log or saves until the folder is usable.
        platform::Log("menagerie: " + opened.error);
    }
    platform::Engine engine(platform::Engine::Settings{.headless = true, .seed = options.seed});
    engine.AddService<platform::Preferences>(storage);
    app::DemoScene demo(engine);
    nlohmann::ordered_json report = app::RunHeadless(engine, options.seconds);
    demo.AddToReport(report);
    engine.Quit();
    if (!app::WriteReport(report, options.report)) {
        std::cerr << "menagerie: could not write the report to " << options.report << '\n';
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const app::ParseResult parsed = app::ParseOptions(arguments);
    if (!parsed.options) {
        std::cerr << "menagerie: " << parsed.error << "\nTry 'menagerie --help'.\n";
        return 2;
    }
    app::Options options = *parsed.options;
    if (options.help) {
        std::cout << app::HelpText();
        return 0;
    }
    if (options.command == "navmesh-report")
        return RunNavMeshTool(options);
    if (!options.headless) {
        std::cerr << (HasDisplay()
                          ? "menagerie: the window is not available in this build; running headless.\n"
                          : "menagerie: no display found; running headless.\n");
        options.headless = true;
    }
    return RunGame(options);
}
