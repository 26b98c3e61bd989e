#pragma once

#include <gtest/gtest.h>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "GameScenes.h"
#include "HeadlessRun.h"
#include "autoplay/Autoplay.h"
#include "platform/assets/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Storage.h"
#include "report/RunReport.h"

namespace autoplaytest {

// Lets the bot play the game's default scene headless in a data folder for some game seconds, as
// `menagerie --headless --autoplay` does, and quits the way the app does (every component gets its quit
// notice); without the bot nobody touches the game. look reads the scene just before the quit; keepGoing,
// when given, sees the scene after every frame and may end the run early. The run report is returned.
inline nlohmann::ordered_json Play(const std::filesystem::path& folder, double seconds, uint64_t seed = 1,
                                   const std::function<void(platform::Scene&)>& look = {}, bool bot = true,
                                   const std::function<bool(platform::Scene&)>& keepGoing = {}) {
    platform::Storage storage(folder);
    platform::Engine engine(platform::Engine::Settings{.headless = true, .seed = seed});
    engine.AddService<platform::Preferences>(storage);
    app::RegisterComponents();
    platform::SceneLoader& loader = platform::SceneLoader::Of(engine);
    const platform::LoadResult started = app::StartScenes(loader, app::Options{});
    EXPECT_TRUE(started.ok) << started.error;
    if (bot)
        app::StartAutoplay(engine);
    app::RunReport& figures = engine.AddService<app::RunReport>(engine);
    nlohmann::ordered_json report =
        app::RunHeadless(engine, seconds, [&] { return !keepGoing || keepGoing(engine.GetScene()); });
    figures.AddToReport(report);
    if (look)
        look(engine.GetScene());
    engine.Quit();
    return report;
}

}  // namespace autoplaytest
