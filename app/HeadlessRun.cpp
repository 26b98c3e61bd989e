#include "HeadlessRun.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iostream>

#include "platform/assets/SceneLoader.h"
#include "platform/engine/Engine.h"

namespace app {

nlohmann::ordered_json RunHeadless(platform::Engine& engine, double gameSeconds,
                                   const std::function<bool()>& keepGoing) {
    const auto started = std::chrono::steady_clock::now();
    const double gameStart = engine.GetClock().Time();
    const auto planned = std::max<uint64_t>(
        gameSeconds > 0 ? 1 : 0,
        static_cast<uint64_t>(std::llround(gameSeconds / engine.GetSettings().fixedFrameTime)));
    // Any time asked for runs on until the scenes it started are in, so the report tells the loaded game
    // (the island loads in the background behind its loading screen), not placeholders.
    const platform::SceneLoader& loader = platform::SceneLoader::Of(engine);
    uint64_t frames = 0;
    while ((frames < planned || (planned > 0 && loader.IsLoading())) && !engine.QuitRequested()) {
        engine.Step();
        ++frames;
        if (!keepGoing())
            break;
    }
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const double gameSecondsRun = engine.GetClock().Time() - gameStart;

    nlohmann::ordered_json report;
    report["frames"] = frames;
    report["game_seconds"] = gameSecondsRun;
    report["wall_seconds"] = wallSeconds;
    report["sim_speed"] = wallSeconds > 0 ? gameSecondsRun / wallSeconds : 0.0;
    return report;
}

bool WriteReport(const nlohmann::ordered_json& report, const std::string& destination, std::string& error) {
    const std::string line = report.dump();
    // Cleared so that an older failure is not reported as the reason.
    errno = 0;
    if (destination.empty() || destination == "-") {
        std::cout << line << std::endl;
        if (!std::cout)
            error = errno ? std::strerror(errno) : "standard output is closed";
        return static_cast<bool>(std::cout);
    }
    std::ofstream file(destination, std::ios::trunc);
    file << line << '\n';
    // A full disk shows only once the buffer goes out.
    file.close();
    // A failed open also sets this state, so one check covers opening, writing and closing.
    if (file.fail())
        error = errno ? std::strerror(errno) : "write error";
    return !file.fail();
}

}  // namespace app
