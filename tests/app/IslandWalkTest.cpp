#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/Transform.h"
#include "support/TempDataFolder.h"
#include "support/app/IslandLaunch.h"

using platform::Key;

// The keys turned from one straight way to the next without a pause, as a player turns; each stroke's
// speed is read once the joystick's smoothing has turned the walk and before the next key goes down.
TEST(IslandWalk, EveryStraightWayWalksAtTheWalkingSpeedAndShiftRunsAtTheRunSpeed) {
    struct Stroke {
        const char* name;
        Key key;
        bool shift;
        glm::vec2 way;  // on the ground (x, z)
        float speed;    // the island's walking speed before any upgrade; its run speed, under the cap of 12
    };
    const std::vector<Stroke> strokes = {
        {"D", Key::D, false, {1, 0}, 5},
        {"A", Key::A, false, {-1, 0}, 5},
        {"S", Key::S, false, {0, -1}, 5},
        {"W", Key::W, false, {0, 1}, 5},
        // West through the lab's door: every other way runs into the start land's fences within the stroke.
        {"Shift and A", Key::A, true, {-1, 0}, 11},
    };
    constexpr int kFramesPerStroke = 84;
    constexpr int kSettleFrames = 60;                              // 1 s
    constexpr int kReadFrames = kFramesPerStroke - kSettleFrames;  // 0.4 s, twenty physics steps
    TempDataFolder folder;
    islandtest::IslandLaunch island(folder.Path());
    const uint64_t first = island.engine.GetClock().FrameCount() + 1;
    for (size_t i = 0; i < strokes.size(); ++i) {
        const uint64_t down = first + i * kFramesPerStroke;
        island.keys->HoldKey(strokes[i].key, down, down + kFramesPerStroke);
        if (strokes[i].shift)
            island.keys->HoldKey(Key::LeftShift, down, down + kFramesPerStroke);
    }
    for (const Stroke& stroke : strokes) {
        SCOPED_TRACE(stroke.name);
        island.engine.StepFrames(kSettleFrames);
        const glm::vec3 from = island.Player();
        const double start = island.Scene().GetClock().Time();
        island.engine.StepFrames(kReadFrames);
        const float seconds = static_cast<float>(island.Scene().GetClock().Time() - start);
        const glm::vec3 velocity = (island.Player() - from) / seconds;
        EXPECT_NEAR(velocity.x, stroke.speed * stroke.way.x, 0.05f);
        EXPECT_NEAR(velocity.z, stroke.speed * stroke.way.y, 0.05f);
    }
}
