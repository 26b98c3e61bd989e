#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "autoplay/AutoplayInput.h"
#include "autoplay/PathFollower.h"
#include "idle/IdleManager.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "support/QuietLog.h"
#include "support/TempDataFolder.h"
#include "support/app/AutoplayRun.h"
#include "ui/LevelUpPopup.h"
#include "ui/UIManager.h"

namespace {

using Type = platform::InputEvent::Type;

std::vector<platform::InputEvent> CollectFrame(app::AutoplayInput& input, uint64_t frame) {
    std::vector<platform::InputEvent> events;
    input.Collect(frame, events);
    return events;
}

struct HandBackCase {
    const char* name;
    void (*act)(platform::ScriptedInputSource& person, uint64_t frame);
    bool handsBack;
};

const HandBackCase kHandBackCases[] = {
    {"a key", [](auto& person, uint64_t frame) { person.KeyDown(frame, platform::Key::W); }, true},
    {"a press", [](auto& person, uint64_t frame) { person.Press(frame, glm::vec2(300, 200)); }, true},
    {"a pointer that only moves",
     [](auto& person, uint64_t frame) { person.Drag(frame, frame, glm::vec2(10, 10), glm::vec2(400, 300)); },
     false},
    {"a key let go that was held before the demo",
     [](auto& person, uint64_t frame) { person.KeyUp(frame, platform::Key::W); }, false},
    {"a gamepad stick pushed",
     [](auto& person, uint64_t frame) { person.MoveStick(frame, glm::vec2(0, 0.8f)); }, true},
    {"a gamepad stick resting a little off centre",
     [](auto& person, uint64_t frame) { person.MoveStick(frame, glm::vec2(0.1f, -0.05f)); }, false},
};

struct PopupCase {
    const char* name;
    void (*open)();
    bool (*isOpen)();
};

const PopupCase kPopupCases[] = {
    {"the level-up, confirmed",
     [] {
         IdleFramework::IdleManager::Instance()->AddXp(
             IdleFramework::IdleManager::Instance()->CurrentLevelXp());
     },
     [] {
         return LevelUpPopup::Instance()->IsOpen() ||
                IdleFramework::IdleManager::Instance()->CurrentLevel() < 1;
     }},
    {"the notice of a station's new species, closed", [] { UIManager::Instance()->ActivateUnlockUI(1); },
     [] { return UIManager::Instance()->unlockUI->ActiveInHierarchy(); }},
};

}  // namespace

// A popup that opens while the bot plays is read for a moment and then answered with a tap on its
// button, as a person would; the bot does not stand in front of it for good.
TEST(Autoplay, TheBotAnswersAPopupAfterReadingIt) {
    constexpr int kOpenFrame = 60;
    for (const PopupCase& test : kPopupCases) {
        SCOPED_TRACE(test.name);
        const QuietLog quiet;
        TempDataFolder folder;
        int frame = 0;
        bool openAfterAGlance = false, openAfterAWhile = true;
        autoplaytest::Play(folder.Path(), 5, 1, {}, true, [&](platform::Scene&) {
            ++frame;
            if (frame == kOpenFrame)
                test.open();
            if (frame == kOpenFrame + 20)
                openAfterAGlance = test.isOpen();
            if (frame == kOpenFrame + 180)
                openAfterAWhile = test.isOpen();
            return frame < kOpenFrame + 180;
        });
        EXPECT_TRUE(openAfterAGlance);
        EXPECT_FALSE(openAfterAWhile);
    }
}

// In the demo the bot's finger holds the stick until the person does something: a key, a press or a
// gamepad stick pushed hands control back for good, lifting the bot's finger first; a mouse merely
// crossing the window or a resting stick does not, and until then the person's moves do not fight
// the bot's finger.
TEST(AutoplayHandBack, AKeyOrPressTakesOverAndTheBotLetsGo) {
    for (const HandBackCase& test : kHandBackCases) {
        SCOPED_TRACE(test.name);
        auto script = std::make_unique<platform::ScriptedInputSource>();
        platform::ScriptedInputSource& person = *script;
        app::AutoplayInput input(std::move(script));
        input.HoldStick(1, glm::vec2(640, 360), glm::vec2(0.0f));
        ASSERT_EQ(CollectFrame(input, 1).size(), 1u);
        test.act(person, 2);
        input.HoldStick(2, glm::vec2(640, 360), glm::vec2(50, 0));

        const std::vector<platform::InputEvent> events = CollectFrame(input, 2);
        EXPECT_EQ(input.HandedBack(), test.handsBack);
        ASSERT_FALSE(events.empty());
        if (test.handsBack) {
            EXPECT_EQ(events.front().type, Type::ReleaseAll);
            ASSERT_EQ(events.size(), 2u) << "the person's own event follows; the bot's drag is dropped";
            EXPECT_NE(events.back().type, Type::ReleaseAll);
            // The bot's later moves no longer reach the game; the person's do.
            input.HoldStick(3, glm::vec2(640, 360), glm::vec2(90, 0));
            person.Release(3, glm::vec2(300, 200));
            const std::vector<platform::InputEvent> after = CollectFrame(input, 3);
            ASSERT_EQ(after.size(), 1u);
            EXPECT_EQ(after.front().type, Type::PointerUp);
        } else {
            ASSERT_EQ(events.size(), 1u) << "only the bot's drag";
            EXPECT_EQ(events.front().type, Type::PointerMove);
            EXPECT_EQ(events.front().position, glm::vec2(690, 360));
        }
    }
}

// On the island the bot walks the character from the first frames; after the person's key the bot
// gives no more input, and the character, left alone, comes to rest.
TEST(AutoplayHandBack, TheIslandStopsBeingPlayedAfterAKey) {
    constexpr uint64_t kKeyFrame = 240;
    const QuietLog quiet;
    TempDataFolder folder;
    platform::Storage storage(folder.Path());
    platform::Engine engine(platform::Engine::Settings{.headless = true, .seed = 1});
    engine.AddService<platform::Preferences>(storage);
    app::RegisterComponents();
    const platform::LoadResult started = app::StartScenes(platform::SceneLoader::Of(engine), app::Options{});
    ASSERT_TRUE(started.ok) << started.error;
    auto person = std::make_unique<platform::ScriptedInputSource>();
    person->Tap(kKeyFrame, glm::vec2(1200, 40));
    platform::InputSystem::Get(engine).SetSource(app::StartAutoplay(engine, std::move(person)));
    // The loading scene shows first; the island takes over once it is read.
    while (!engine.GetScene().Find("Player") && engine.GetClock().FrameCount() < kKeyFrame)
        engine.Step();
    ASSERT_NE(engine.GetScene().Find("Player"), nullptr);
    const auto player = [&] { return engine.GetScene().Find("Player")->GetTransform().Position(); };
    const glm::vec3 start = player();
    while (engine.GetClock().FrameCount() < kKeyFrame)
        engine.Step();
    EXPECT_GT(app::GroundDistance(start, player()), 1.0f) << "the bot walked";
    // The character coasts for a moment after the stick is let go.
    for (int i = 0; i < 60; ++i)
        engine.Step();
    const glm::vec3 handedBack = player();
    for (int i = 0; i < 180; ++i)
        engine.Step();
    EXPECT_LT(app::GroundDistance(handedBack, player()), 0.05f);
    engine.Quit();
}
