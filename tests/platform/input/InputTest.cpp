/*
 * Feeds input from a script or from SDL events into the engine and checks what game code reads
 * from it frame by frame. A source is installed in the input system, events or a script are given
 * to it, and engine.Step() turns them into the state of the new frame. Events therefore have to be
 * handled before the step whose result is checked. The "down" and "up" answers hold for a single
 * frame, while "held" lasts between them.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/input/SdlInputSource.h"

using namespace platform;

namespace {

// Hands the source to the input system and returns a reference to it with its concrete type, so
// that a test can go on feeding it events. The reference is taken before the move because the
// pointer is empty afterwards. It stays valid as long as the input system keeps this source.
template <typename Source>
Source& Install(std::unique_ptr<Source> source) {
    Source& installed = *source;
    InputSystem::Get().SetSource(std::move(source));
    return installed;
}

struct PointerFrame {
    bool down, held, up;
    glm::vec2 position;
};

}  // namespace

// The script counts frames from 1, the first step of the engine.
TEST(Input, ScriptedPressDragReleaseShowsOnTheirFrames) {
    Engine engine;
    auto script = std::make_unique<ScriptedInputSource>();
    script->Press(2, {100, 50}).Drag(3, 5, {100, 50}, {160, 20}).Release(6, {160, 20}).Tap(8, {10, 10});
    Install(std::move(script));
    // The drag over frames 3 to 5 starts at (100, 50), passes the midpoint (130, 35) in frame 4
    // and ends at (160, 20). The release shows in frame 6, and the pointer then stays where it
    // was. A tap is down and up in the same frame 8 and does not count as held.
    const std::vector<PointerFrame> expected = {
        {false, false, false, {0, 0}},    {true, true, false, {100, 50}},  {false, true, false, {100, 50}},
        {false, true, false, {130, 35}},  {false, true, false, {160, 20}}, {false, false, true, {160, 20}},
        {false, false, false, {160, 20}}, {true, false, true, {10, 10}},   {false, false, false, {10, 10}},
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        engine.Step();
        const PointerFrame& e = expected[i];
        EXPECT_EQ(Input::GetMouseButtonDown(0), e.down) << "frame " << i + 1;
        EXPECT_EQ(Input::GetMouseButton(0), e.held) << "frame " << i + 1;
        EXPECT_EQ(Input::GetMouseButtonUp(0), e.up) << "frame " << i + 1;
        EXPECT_EQ(Input::MousePosition(), e.position) << "frame " << i + 1;
        EXPECT_FALSE(Input::GetMouseButton(1));
    }
}

TEST(Input, AxesAndButtonsFollowTheKeys) {
    Engine engine;  // 1/60 s frames
    auto script = std::make_unique<ScriptedInputSource>();
    // A hold covers its first frame but not its last: D is held in frames 1 to 30, and LeftArrow
    // takes over in 31. LeftArrow and A overlap from 35 to 40, so the axis stays at -1 when the
    // arrow is let go.
    script->HoldKey(Key::D, 1, 31).HoldKey(Key::LeftArrow, 31, 41).HoldKey(Key::A, 35, 50);
    script->HoldKey(Key::W, 1, 3).HoldKey(Key::S, 2, 3);
    script->HoldKey(Key::Space, 2, 4).HoldKey(Key::LeftShift, 3, 4);
    Install(std::move(script));

    struct Expect {
        int frame;
        float horizontalRaw, horizontal, verticalRaw;
        bool jump, jumpDown, run, shift;
    };
    // The smoothed axis moves by 0.05 a frame. Frames 31 to 45 are 15 steps from zero, giving
    // -0.75. Frame 49 reaches -0.95, and with A released frame 50 is back at -0.9.
    const std::vector<Expect> table = {
        {1, 1, 0.05f, 1, false, false, false, false},
        {2, 1, 0.1f, 0, true, true, false, false},  // W and S cancel out
        {3, 1, 0.15f, 0, true, false, true, true},
        {4, 1, 0.2f, 0, false, false, false, false},
        {20, 1, 1.0f, 0, false, false, false, false},
        {31, -1, -0.05f, 0, false, false, false, false},  // the flip snaps through zero
        {45, -1, -0.75f, 0, false, false, false, false},  // A alone still holds the axis
        {50, 0, -0.9f, 0, false, false, false, false},    // back to rest at the same rate
        {70, 0, 0.0f, 0, false, false, false, false},
    };
    for (const Expect& e : table) {
        // Steps up to the row's frame and never back, so the rows must be in rising order of
        // frame.
        while (engine.GetClock().FrameCount() < static_cast<uint64_t>(e.frame))
            engine.Step();
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), e.horizontalRaw) << "frame " << e.frame;
        // The smoothed value is a sum of many small float steps, so it is compared with a
        // tolerance, unlike the raw axis.
        EXPECT_NEAR(Input::GetAxis("Horizontal"), e.horizontal, 1e-4f) << "frame " << e.frame;
        EXPECT_EQ(Input::GetAxisRaw("Vertical"), e.verticalRaw) << "frame " << e.frame;
        EXPECT_EQ(Input::GetButton("Jump"), e.jump) << "frame " << e.frame;
        EXPECT_EQ(Input::GetButtonDown("Jump"), e.jumpDown) << "frame " << e.frame;
        EXPECT_EQ(Input::GetButton("Run"), e.run) << "frame " << e.frame;
        EXPECT_EQ(Input::GetKey(Key::LeftShift), e.shift) << "frame " << e.frame;
    }
    // Names that are not set up answer false and 0 instead of failing.
    EXPECT_FALSE(Input::GetButton("Fly"));
    EXPECT_EQ(Input::GetAxisRaw("Sideways"), 0.0f);
}

TEST(Input, SdlEventsDriveThePrimaryPointerAndKeys) {
    Engine engine;
    SdlInputSource& sdl = Install(std::make_unique<SdlInputSource>());
    sdl.SetWindowSize({400, 300}, {800, 600});  // a screen of two pixels per window unit

    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = 100;
    event.button.y = 50;
    sdl.Handle(event);
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = SDL_SCANCODE_S;
    sdl.Handle(event);
    engine.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // The click at (100, 50) in window units is pixel (200, 100) counted from the top. In a screen
    // 600 pixels high that is 500 from the bottom.
    EXPECT_EQ(Input::MousePosition(), glm::vec2(200, 500));  // y counts up from the bottom
    EXPECT_TRUE(Input::GetKeyDown(Key::S));
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), -1.0f);

    // Key repeats and the mouse events SDL makes up from touches change nothing.
    event.key.repeat = 1;
    sdl.Handle(event);
    // SDL_Event is a union, so the fields of the key event would otherwise show through in the
    // button event.
    event = {};
    event.type = SDL_MOUSEBUTTONUP;
    event.button.which = SDL_TOUCH_MOUSEID;
    event.button.button = SDL_BUTTON_LEFT;
    sdl.Handle(event);
    engine.Step();
    // The release above carries SDL's touch mouse id and is ignored, so the real button is still
    // held. The repeat arrives in a new frame, where taking it for a press would make GetKeyDown
    // true again.
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetKeyDown(Key::S));
    EXPECT_TRUE(Input::GetKey(Key::S));

    // Losing the focus lets go of everything.
    event = {};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    sdl.Handle(event);
    engine.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetKeyUp(Key::S));
    EXPECT_FALSE(Input::GetKey(Key::S));
}

TEST(Input, OnATouchScreenTheFirstFingerIsThePointer) {
    Engine engine;
    SdlInputSource& sdl = Install(std::make_unique<SdlInputSource>());
    sdl.SetWindowSize({1000, 500}, {1000, 500});
    // SDL gives finger positions as fractions of the window, counted from the top left. For finger
    // 7, (0.25, 0.2) in a 1000 by 500 window is x 250 and y 500 - 100 = 400.
    const auto finger = [&](uint32_t type, SDL_FingerID id, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        sdl.Handle(event);
    };
    finger(SDL_FINGERDOWN, 7, 0.25f, 0.2f);
    finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);
    engine.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(250, 400));

    // The second finger moves and lifts while the first stays down. Neither event may move the
    // pointer or release the button.
    finger(SDL_FINGERMOTION, 8, 0.5f, 0.5f);
    finger(SDL_FINGERUP, 8, 0.5f, 0.5f);
    finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
    engine.Step();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(500, 250));

    finger(SDL_FINGERUP, 7, 0.5f, 0.6f);
    engine.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // The position of the lift counts too: 0.6 down the window is 200 from the bottom. The
    // tolerance allows for 0.6 having no exact float value.
    EXPECT_LT(glm::distance(Input::MousePosition(), glm::vec2(500, 200)), 1e-3f);
}

namespace {

// Hands every pending SDL event to the source, as the window's event loop does.
void PumpInto(SdlInputSource& source) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        source.Handle(event);
}

}  // namespace

TEST(Input, AGamepadPluggedInWhileRunningMovesTheStickAndUnpluggingStopsIt) {
    Engine engine;
    SdlInputSource& source = Install(std::make_unique<SdlInputSource>());
    engine.Step();
    EXPECT_EQ(InputSystem::Get().GamepadStick(), glm::vec2(0.0f));

    // A virtual gamepad stands in for the hardware: SDL reports it exactly like a plugged-in one.
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    // The test opens the device itself because SDL sets virtual axes through an open joystick.
    SDL_Joystick* pad = SDL_JoystickOpen(device);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    // Lets the source learn of the new device before its axes move.
    PumpInto(source);

    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed up
    // Makes SDL take over the values just set, so that the next pump finds them as events.
    SDL_JoystickUpdate();
    PumpInto(source);
    engine.Step();
    EXPECT_NEAR(InputSystem::Get().GamepadStick().x, 1.0f, 1e-4f);
    // SDL counts a stick pushed up as negative, while the game's y counts up as positive. Both
    // ends of the uneven range, 32767 and -32768, must come out as 1.
    EXPECT_NEAR(InputSystem::Get().GamepadStick().y, 1.0f, 1e-4f);

    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(device);
    PumpInto(source);
    engine.Step();
    // The stick was at full deflection when the device went away, so the zero shows that the last
    // values are not kept.
    EXPECT_EQ(InputSystem::Get().GamepadStick(), glm::vec2(0.0f)) << "a pulled plug stops the walk";
}
