/*
 * Drives a game in an SDL window: opening it joins the window to the engine's renderer and input,
 * and each frame then polls events, steps the simulation, draws and swaps. RunWindowed loops until
 * a frame returns false, while the browser build hands the frames to the page's animation loop.
 * The state of a run sits in Loop, whose stepper turns wall time into fixed steps and whose step
 * counter serves the step limit. Open must succeed before the first Frame, since the render
 * service and input pointers are set there.
 */
#include "platform/window/WindowedRun.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/input/SdlInputSource.h"
#include "platform/log/Log.h"
#include "platform/render/RenderService.h"
#include "platform/render/Screen.h"
#include "platform/render/Screenshot.h"
#include "platform/time/FixedStepper.h"
#include "platform/time/LocalTimeName.h"
#include "platform/window/Window.h"
#include "platform/window/WindowEvents.h"

namespace platform {

namespace {

using WallClock = std::chrono::steady_clock;

// In the browser the page owns the game's life: Esc or a leave the player calls off must not stop it
// (a stopped game would leave a still picture); leaving saves through the page instead.
#ifdef __EMSCRIPTEN__
constexpr bool kPlayerCanQuit = false;
#else
constexpr bool kPlayerCanQuit = true;
#endif

// Frames per second and the update / render split, averaged over half a second.
class FrameStatistics {
public:
    // Sums up frames until half a second is reached, then writes the averages and starts again.
    // Twenty frames of 26 ms make 0.52 s, which gives "38 fps" and "frame 26.00 ms".
    void Add(double frameSeconds, double updateSeconds, double renderSeconds) {
        frames_ += 1;
        frame_ += frameSeconds;
        update_ += updateSeconds;
        render_ += renderSeconds;
        if (frame_ < 0.5)
            return;
        lines_ = {Format("%.0f fps", frames_ / frame_), Format("frame %.2f ms", 1000.0 * frame_ / frames_),
                  Format("update %.2f ms", 1000.0 * update_ / frames_),
                  Format("render %.2f ms", 1000.0 * render_ / frames_)};
        frames_ = 0;
        frame_ = update_ = render_ = 0;
    }
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    static std::string Format(const char* format, double value) {
        char text[64];
        std::snprintf(text, sizeof text, format, value);
        return text;
    }
    int frames_ = 0;
    double frame_ = 0, update_ = 0, render_ = 0;
    // Shown until the first half second has been gathered.
    std::vector<std::string> lines_{"measuring..."};
};

}  // namespace

struct WindowedGame::Loop {
    Loop(Engine& running, const WindowOptions& chosen)
        : engine(running),
          options(chosen),
          stepper(running.GetSettings().fixedFrameTime),
          showStatistics(chosen.showStatistics) {}

    Engine& engine;
    // Kept by reference, not copied: the caller's options, like the engine, must outlive the game.
    const WindowOptions& options;
    Window window;
    // Null until Open has run; the frame code uses it and input without a check.
    RenderService* service = nullptr;
    SdlInputSource* input = nullptr;  // owned by the engine's input system
    FixedStepper stepper;
    // Holds a meaningful time only once started is true.
    WallClock::time_point last;
    bool started = false;
    bool showStatistics = false;
    bool screenshotRequested = false;
    int screenshotFramesDrawn = 0;
    uint64_t steps = 0;
    FrameStatistics statistics;

    bool ScreenshotRun() const { return !options.screenshotFile.empty(); }

    // A key used as a shortcut here is still passed on to the input source and the listeners at
    // the end.
    void HandleEvent(const SDL_Event& event) {
        if (event.type == SDL_QUIT && kPlayerCanQuit)
            engine.RequestQuit();
        if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                              event.window.event == SDL_WINDOWEVENT_RESIZED)) {
            // The renderer works in framebuffer pixels, but the input source needs both sizes, as
            // window points and pixels differ on a high-density display.
            service->SetFramebufferSize(window.FramebufferSize(), window.PixelDensity());
            input->SetWindowSize(window.Size(), window.FramebufferSize());
        }
        // Key repeats are skipped, or holding F3 or F11 would flip its setting over and over.
        if (event.type == SDL_KEYDOWN && !event.key.repeat) {
            switch (event.key.keysym.sym) {
                case SDLK_ESCAPE:
                    if (kPlayerCanQuit)
                        engine.RequestQuit();
                    break;
                case SDLK_F11:
                    window.ToggleFullscreen();
                    break;
                case SDLK_F3:
                    showStatistics = !showStatistics;
                    break;
                case SDLK_F4:
                    service->SetShowNavMesh(!service->ShowsNavMesh());
                    break;
                case SDLK_F9:
                    if (options.onBugReport)
                        options.onBugReport();
                    else
                        Log("No bug report can be written in this run");
                    break;
                case SDLK_F12:
                    // Only noted here, because this frame has not been drawn yet; Frame takes the
                    // picture after rendering.
                    screenshotRequested = true;
                    break;
                default:
                    break;
            }
        }
        input->Handle(event);
        WindowEvents::Dispatch(event);
    }

    // The player's mouse, touches and keys become the engine's input while the window is open.
    void ConnectInput() {
        auto source = std::make_unique<SdlInputSource>();
        // The raw pointer is taken before ownership moves away. HandleEvent goes on using it, so a
        // wrapInput function has to keep the source it receives alive.
        input = source.get();
        input->SetWindowSize(window.Size(), window.FramebufferSize());
        if (options.wrapInput)
            InputSystem::Get(engine).SetSource(options.wrapInput(std::move(source)));
        else
            InputSystem::Get(engine).SetSource(std::move(source));
    }

    bool WriteScreenshot(const std::filesystem::path& file, std::string& error) {
        const PixelImage image = ReadFramebuffer(window.FramebufferSize());
        return WritePng(file, image, error);
    }

    // A quit request comes first, then the screenshot's frame count, so a screenshot run ignores
    // stepLimit. A screenshotFrames of 0 or less still draws one frame.
    bool Over() const {
        if (engine.QuitRequested())
            return true;
        if (ScreenshotRun())
            return screenshotFramesDrawn >= std::max(options.screenshotFrames, 1);
        return options.stepLimit > 0 && steps >= options.stepLimit;
    }

    // How many steps this frame runs: one per frame for a screenshot, so the same scene gives the same
    // picture; else as many as the wall clock has made due (the first frame runs one at once).
    int StepsDue() {
        if (ScreenshotRun())
            return 1;
        const auto now = WallClock::now();
        // The first frame has no earlier time to measure from, so it counts as one whole step
        // long.
        const double elapsed =
            started ? std::chrono::duration<double>(now - last).count() : stepper.StepSeconds();
        started = true;
        last = now;
        // The stepper is advanced even when the engine is not ready, which uses up the waiting
        // time instead of saving it for later.
        int due = stepper.Advance(elapsed);
        // Time spent waiting for a thread is not made up afterwards: the game pauses, it does not race.
        if (!engine.StepReady())
            return 0;
        // Frame has already returned if the limit was reached, so the unsigned subtraction cannot
        // wrap. With a limit of 100, 98 steps done and 5 due, 2 are run.
        if (options.stepLimit > 0)
            due = static_cast<int>(std::min<uint64_t>(static_cast<uint64_t>(due), options.stepLimit - steps));
        return due;
    }

    // Whether a timed run's frame has wall time left for one more step beyond those due.
    bool ExtraStepFits(WallClock::time_point start) const {
        // Asked anew before each extra step, since the step before may have requested a quit or
        // left the engine waiting.
        if (options.extraStepSeconds <= 0 || ScreenshotRun() || engine.QuitRequested() || !engine.StepReady())
            return false;
        if (options.stepLimit > 0 && steps >= options.stepLimit)
            return false;
        // Measured from the start of the frame's stepping, so the due steps use up the same
        // allowance. The check comes before a step, and the last one may run past it.
        return WallClock::now() - start < std::chrono::duration<double>(options.extraStepSeconds);
    }

    void Step() {
        const float step = engine.GetSettings().fixedFrameTime;
        engine.Advance(step, step);
        // Captured after every step, not once per frame, so that the blend lies between the last
        // two steps even when a frame runs several.
        service->Poses().Capture(engine.GetScene());
        ++steps;
    }

    // Events come before the steps so that input takes effect in the same frame, and the end is
    // tested both before and after the work: at the top for a quit requested between frames, at
    // the bottom to stop without another call.
    bool Frame() {
        if (Over())
            return false;
        SDL_Event event;
        while (SDL_PollEvent(&event))
            HandleEvent(event);
        // An empty list clears the overlay once F3 has turned it off.
        service->SetOverlayLines(showStatistics ? statistics.Lines() : std::vector<std::string>{});
        const auto start = WallClock::now();
        const uint64_t stepsBefore = steps;
        const int due = StepsDue();
        // A quit requested by one step drops the remaining due steps.
        for (int i = 0; i < due && !engine.QuitRequested(); ++i)
            Step();
        while (ExtraStepFits(start))
            Step();
        // A screenshot shows the newest step exactly; otherwise the stepper's leftover time sets
        // how far to blend.
        service->Poses().SetBlend(ScreenshotRun() ? 1.0f : stepper.Blend());
        const auto stepped = WallClock::now();
        engine.Render();
        screenshotFramesDrawn += ScreenshotRun() ? 1 : 0;
        // Read after Render and before Swap, while the framebuffer still holds the frame just
        // drawn. The flag is cleared first, so a failed write is logged once and not retried each
        // frame.
        if (screenshotRequested) {
            screenshotRequested = false;
            std::string error;
            const auto file = options.dataFolder / LocalTimeName("screenshot-%Y%m%d-%H%M%S.png");
            Log(WriteScreenshot(file, error) ? "Screenshot written to " + file.string()
                                             : "Screenshot failed: " + error);
        }
        window.Swap();
        const auto shown = WallClock::now();
        const double logicSeconds = std::chrono::duration<double>(stepped - start).count();
        // The render share includes the swap, and with it a wait for the display's refresh when
        // vsync blocks there.
        statistics.Add(std::chrono::duration<double>(shown - start).count(), logicSeconds,
                       std::chrono::duration<double>(shown - stepped).count());
        if (options.afterFrame && !ScreenshotRun())
            options.afterFrame(logicSeconds, static_cast<int>(steps - stepsBefore));
        return !Over();
    }
};

WindowedGame::WindowedGame(Engine& engine, const WindowOptions& options)
    : loop_(std::make_unique<Loop>(engine, options)) {}

// A game dropped without Close is closed here and its result is lost; a screenshot run still
// writes its file.
WindowedGame::~WindowedGame() {
    if (loop_->window.IsOpen())
        Close();
}

WindowRunResult WindowedGame::Open() {
    Engine& engine = loop_->engine;
    const WindowOptions& options = loop_->options;
    // Tested before the window opens, so a headless engine leaves nothing to undo.
    if (engine.GetSettings().headless) {
        return {WindowRunStatus::Failed, "the engine was made headless; it cannot draw into a window"};
    }
    WindowSettings settings{options.title,  options.width, options.height,
                            options.hidden, options.vsync, options.fullscreen};
    // A screenshot should not wait for the display's refresh.
    if (loop_->ScreenshotRun())
        settings.vsync = false;
    const WindowStatus status = loop_->window.Open(settings);
    if (status != WindowStatus::Ok) {
        // A missing display is reported apart from other failures, so that the caller can choose
        // to run headless.
        return {status == WindowStatus::NoDisplay ? WindowRunStatus::NoDisplay : WindowRunStatus::Failed,
                loop_->window.Error()};
    }
    // A render service the engine already has is reused; one is added only when there is none.
    loop_->service = engine.GetService<RenderService>();
    if (!loop_->service)
        loop_->service = &engine.AddService<RenderService>(engine.GetScene());
    // The window has to be open by now, because the graphics need its GL context.
    loop_->service->AttachGraphics(loop_->window.FramebufferSize(), loop_->window.PixelDensity());
    loop_->service->SetShowNavMesh(options.showNavMesh);
    loop_->ConnectInput();
    return {WindowRunStatus::Finished, ""};
}

bool WindowedGame::Frame() {
    return loop_->Frame();
}

WindowRunResult WindowedGame::Close() {
    WindowRunResult result{WindowRunStatus::Finished, ""};
    // A second call, or one after a failed Open that left no window, returns here without quitting
    // the engine.
    if (!loop_->window.IsOpen())
        return result;
    // The picture is read while the window and its context still exist, so this precedes the
    // detaching below.
    if (loop_->ScreenshotRun()) {
        std::string error;
        result = loop_->WriteScreenshot(loop_->options.screenshotFile, error)
                     ? WindowRunResult{WindowRunStatus::ScreenshotWritten, ""}
                     : WindowRunResult{WindowRunStatus::Failed, "screenshot failed: " + error};
    }
    // GL objects go before their context does.
    loop_->service->DetachGraphics();
    loop_->service->Poses().Clear();
    loop_->window.Close();
    Screen::Reset();
    // The engine is quit only after an ordinary run. A screenshot run leaves it running, whether
    // the file was written or failed.
    if (result.status == WindowRunStatus::Finished)
        loop_->engine.Quit();
    return result;
}

WindowRunResult RunWindowed(Engine& engine, const WindowOptions& options) {
    WindowedGame game(engine, options);
    if (WindowRunResult opened = game.Open(); opened.status != WindowRunStatus::Finished)
        return opened;
    // The body is empty because each call in the condition does a whole frame.
    while (game.Frame()) {
    }
    return game.Close();
}

#ifdef __EMSCRIPTEN__
namespace {

// What the page's animation frames drive; it lives as long as the page.
struct BrowserRun {
    BrowserRun(Engine& engine, WindowOptions chosen) : options(std::move(chosen)), game(engine, options) {}
    // Declared before game, which keeps a reference to it: it is built first and destroyed last.
    WindowOptions options;
    WindowedGame game;
};

// Once a frame reports the end, the loop is cancelled before the window closes, so no further
// frame is called on a closed game.
void BrowserFrame(void* argument) {
    auto& run = *static_cast<BrowserRun*>(argument);
    if (run.game.Frame())
        return;
    emscripten_cancel_main_loop();
    if (const WindowRunResult closed = run.game.Close(); !closed.message.empty())
        Log(closed.message);
}

}  // namespace

WindowRunResult StartInBrowser(Engine& engine, WindowOptions options) {
    // Static because the animation loop holds a bare pointer to the run long after this function
    // has returned.
    static std::unique_ptr<BrowserRun> run;
    run = std::make_unique<BrowserRun>(engine, std::move(options));
    if (WindowRunResult opened = run->game.Open(); opened.status != WindowRunStatus::Finished)
        return opened;
    // A rate of 0 lets the browser's animation frames set the pace, and false makes the call
    // return instead of never coming back to the caller.
    emscripten_set_main_loop_arg(BrowserFrame, run.get(), 0, false);
    return {WindowRunStatus::Finished, ""};
}
#endif

}  // namespace platform
