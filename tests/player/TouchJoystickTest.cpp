/*
 * Drives the on-screen joystick with scripted presses, drags, keys and a gamepad stick, and checks
 * both the movement it reports and when its ring and knob are drawn. RawInput is the shaped input
 * of the moment, while Horizontal and Vertical follow it with smoothing, so the tests step some
 * frames before comparing the two. Script frames and the sums of the Frames() calls belong
 * together: moving one without the other makes a check land in the wrong phase.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/RectTransform.h"
#include "support/player/PlayerWorld.h"

using namespace player_test;
using platform::Key;
using platform::ScriptedInputSource;

namespace {

// Records what the joystick publishes. The listener captures this, so the object must stay in
// place while it is subscribed.
struct Published {
    std::vector<glm::vec2> values;
    void Follow(TouchJoystick& joystick) {
        joystick.onInput.AddListener([this](glm::vec2 v) { values.push_back(v); });
    }
    // Also true when nothing was published, so it rules out movement without asking for any call.
    bool AllZero() const {
        for (glm::vec2 v : values) {
            if (v != glm::vec2(0.0f))
                return false;
        }
        return true;
    }
};

}  // namespace

TEST(TouchJoystick, APressOverTheInterfaceNeverMovesTheCharacterEvenWhenDraggedOffIt) {
    const glm::vec2 off = PlayerWorld::kButton + glm::vec2(400, 200);
    PlayerWorld world({.script = [&](ScriptedInputSource& s) {
        s.Press(30, PlayerWorld::kButton).Drag(31, 50, PlayerWorld::kButton, off).Release(90, off);
    }});
    world.Frames(29);  // the capsule settles on the ground
    Published published;
    // Listening starts on frame 29, one before the press; the 70 frames that follow run past the
    // release on 90.
    published.Follow(*world.joystick);
    const glm::vec3 start = world.Position();
    world.Frames(70);

    EXPECT_TRUE(published.AllZero());
    EXPECT_FALSE(world.joystick->Down());
    EXPECT_NEAR(glm::distance(world.Position(), start), 0.0f, 1e-3f);
}

TEST(TouchJoystick, ADragIsCountedUpToTheRadiusAndGlidesBackToRestAfterRelease) {
    constexpr float kRadius = 500;
    struct Case {
        const char* name;
        glm::vec2 drag;
        glm::vec2 raw;  // expected shaped input while held
    };
    // Input is the drag over the radius, cut to length one: 250 / 500 gives 0.5, and 800 / 500
    // gives 1.6 on both axes, a length of about 2.26, which scales down to 0.70711 each.
    const std::vector<Case> cases = {
        {"half the radius to the right", {250, 0}, {0.5f, 0}},
        {"exactly the radius up", {0, kRadius}, {0, 1}},
        {"twice the radius up reads as the radius", {0, 2 * kRadius}, {0, 1}},
        {"a long diagonal is cut to length one", {800, 800}, {0.70711f, 0.70711f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::vec2 from(300, 200);
        PlayerWorld world({.script = [&](ScriptedInputSource& s) {
            s.Press(3, from).Drag(4, 6, from, from + c.drag).Release(40, from + c.drag);
        }});
        world.Frames(30);
        EXPECT_TRUE(world.joystick->Down());
        EXPECT_TRUE(world.joystick->Shown());
        EXPECT_NEAR(world.joystick->RawInput().x, c.raw.x, 1e-4f);
        EXPECT_NEAR(world.joystick->RawInput().y, c.raw.y, 1e-4f);
        // Nearly settled after 24 frames of a 0.1 s smoothing: the published movement is the shaped input.
        EXPECT_NEAR(world.joystick->Horizontal(), c.raw.x, 5e-3f);
        EXPECT_NEAR(world.joystick->Vertical(), c.raw.y, 5e-3f);

        world.Frames(11);  // released on frame 40
        EXPECT_FALSE(world.joystick->Down());
        // One frame after the release the raw input is already zero; only the smoothed pair still
        // glides.
        EXPECT_EQ(world.joystick->RawInput(), glm::vec2(0.0f));
        const float gliding =
            glm::length(glm::vec2(world.joystick->Horizontal(), world.joystick->Vertical()));
        EXPECT_GT(gliding, 0.0f) << "the movement glides back instead of stopping at once";
        EXPECT_LT(gliding, glm::length(c.raw));
        world.Frames(60);
        EXPECT_NEAR(world.joystick->Horizontal(), 0.0f, 1e-6f);
        EXPECT_NEAR(world.joystick->Vertical(), 0.0f, 1e-6f);
    }
}

TEST(TouchJoystick, TheRingAndKnobAppearOnceTheFingerMovesAndFadeAfterRelease) {
    const glm::vec2 from(700, 300);
    const glm::vec2 to = from + glm::vec2(120, -50);
    PlayerWorld world(
        {.script = [&](ScriptedInputSource& s) { s.Press(3, from).Drag(6, 8, from, to).Release(30, to); }});
    platform::SceneObject& root = world.joystick->joystick->GetSceneObject();
    world.Frames(4);
    EXPECT_TRUE(world.joystick->Down());
    EXPECT_FALSE(root.ActiveSelf()) << "not shown before the finger moves";

    world.Frames(10);
    ASSERT_TRUE(root.ActiveSelf());
    EXPECT_EQ(world.joystick->ring->Size(), glm::vec2(1000.0f));
    // The drag is 130 units long, well inside the radius, so the knob follows the finger without
    // being cut.
    EXPECT_EQ(world.joystick->thumbstick->AnchoredPosition(), to - from);
    EXPECT_NEAR(world.joystick->joystick->ScreenPosition().x, from.x, 0.01f);
    EXPECT_NEAR(world.joystick->joystick->ScreenPosition().y, from.y, 0.01f);

    world.Frames(17);  // released on frame 30: fading out, still drawn
    EXPECT_TRUE(root.ActiveSelf());
    const float fading = root.GetComponent<platform::CanvasGroup>()->Alpha();
    EXPECT_GT(fading, 0.0f);
    EXPECT_LT(fading, 1.0f);
    world.Frames(20);
    EXPECT_FALSE(root.ActiveSelf());
}

TEST(TouchJoystick, KeysAndAGamepadStickFeedTheSameInputWhileNoDragRuns) {
    const glm::vec2 from(700, 300);
    PlayerWorld world({.script = [&](ScriptedInputSource& s) {
        s.HoldKey(Key::D, 2, 30);
        s.MoveStick(40, {0, -1}).MoveStick(70, {0.05f, 0.05f});  // then a resting stick, inside its dead zone
        s.HoldKey(Key::W, 100, 160).Press(110, from).Drag(111, 112, from, from + glm::vec2(-500, 0));
    }});
    world.Frames(29);
    EXPECT_NEAR(world.joystick->RawInput().x, 1.0f, 1e-5f);
    EXPECT_NEAR(world.joystick->Horizontal(), 1.0f, 1e-3f);

    world.Frames(40);
    EXPECT_NEAR(world.joystick->RawInput().y, -1.0f, 1e-5f);
    // Frame 79: the stick has rested at 0.05 since frame 70, and the dead zone must make that
    // exactly zero, not merely small.
    world.Frames(10);
    EXPECT_EQ(world.joystick->RawInput(), glm::vec2(0.0f));

    world.Frames(40);  // frame 119: W held and a drag to the left; the drag wins
    // A drag of 500 to the left is the full radius; y stays 0 because W, which alone would give 1,
    // is not added in.
    EXPECT_NEAR(world.joystick->RawInput().x, -1.0f, 1e-5f);
    EXPECT_NEAR(world.joystick->RawInput().y, 0.0f, 1e-5f);
}

TEST(TouchJoystick, ASecondJoystickRemovesItself) {
    PlayerWorld world({});
    platform::Canvas& other = platform::ui::CreateCanvas(world.Scene(), "Other", {0, 0});
    TouchJoystick& second = JoystickVisual::Build(other);
    // The mark is checked before the next frame, while the reference to the second joystick can
    // still be used.
    EXPECT_TRUE(second.GetSceneObject().IsDestroyMarked());
    world.Frames(1);
    EXPECT_EQ(TouchJoystick::Instance(), world.joystick);
}
