#include "platform/window/WindowedRun.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>

#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/input/SdlInputSource.h"
#include "platform/log/Log.h"
#include "platform/render/RenderService.h"
#include "platform/render/Screen.h"
#include "platform/render/Screenshot.h"
#include "platform/window/Window.h"
#include "platform/window/WindowEvents.h"

namespace platform {

namespace {

using WallClock = std::chrono::steady_clock;

// A long stall (a dragged window, a breakpoint) must not turn into one huge game step.
constexpr float kMaxFrameDelta = 0.1f;

// In the browser the page owns the game's life: Esc or a leave the player calls off must not stop it
// (a stopped game would leave a still picture); leaving saves through the page instead.
#ifdef __EMSCRIPTEN__
constexpr bool kPlayerCanQuit = false;
#else
constexpr bool kPlayerCanQuit = true;
#endif

std::string TimestampedName() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char name[64];
    std::strftime(name, sizeof name, "screenshot-%Y%m%d-%H%M%S.png", &local);
    return name;
}

// Frames per second and the update / render split, averaged over half a second.
class FrameStatistics {
public:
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
    std::vector<std::string> lines_{"measuring..."};
};

struct WindowedLoop {
    WindowedLoop(Engine& running, const WindowOptions& chosen)
        : engine(running), options(chosen), showStatistics(chosen.showStatistics) {}

    Engine& engine;
    const WindowOptions& options;
    Window window;
    RenderService* service = nullptr;
    SdlInputSource* input = nullptr;  // owned by the engine's input system
    bool showStatistics = false;
    bool screenshotRequested = false;
    FrameStatistics statistics;
    // The last frame's steps and the wall time their game logic took.
    int steps = 0;
    double logicSeconds = 0;

    void HandleEvent(const SDL_Event& event) {
        if (event.type == SDL_QUIT && kPlayerCanQuit)
            engine.RequestQuit();
        if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                              event.window.event == SDL_WINDOWEVENT_RESIZED)) {
            service->SetFramebufferSize(window.FramebufferSize(), window.PixelDensity());
            input->SetWindowSize(window.Size(), window.FramebufferSize());
        }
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
                case SDLK_F12:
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
        input = source.get();
        input->SetWindowSize(window.Size(), window.FramebufferSize());
        if (options.wrapInput)
            InputSystem::Get(engine).SetSource(options.wrapInput(std::move(source)));
        else
            InputSystem::Get(engine).SetSource(std::move(source));
    }

    void RunUndrawnSteps(float delta, WallClock::time_point start) {
        service->SetDrawing(false);
        const auto budget = std::chrono::duration<double>(options.undrawnStepSeconds);
        while (WallClock::now() - start < budget && !engine.QuitRequested()) {
            engine.Tick(delta, delta);
            ++steps;
        }
        service->SetDrawing(true);
    }

    bool WriteScreenshot(const std::filesystem::path& file, std::string& error) {
        const PixelImage image = ReadFramebuffer(window.FramebufferSize());
        return WritePng(file, image, error);
    }

    // One frame; the tick draws through the render hook, then the picture is shown.
    void Frame(float delta, double realElapsed) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            HandleEvent(event);
        service->SetOverlayLines(showStatistics ? statistics.Lines() : std::vector<std::string>{});
        const auto start = WallClock::now();
        steps = 1;
        if (options.fixedFrameTime && options.undrawnStepSeconds > 0)
            RunUndrawnSteps(delta, start);
        const auto undrawn = WallClock::now();
        engine.Tick(delta, realElapsed);
        const auto ticked = WallClock::now();
        if (screenshotRequested) {
            screenshotRequested = false;
            std::string error;
            const auto file = options.dataFolder / TimestampedName();
            Log(WriteScreenshot(file, error) ? "Screenshot written to " + file.string()
                                             : "Screenshot failed: " + error);
        }
        window.Swap();
        const auto shown = WallClock::now();
        const double tickSeconds = std::chrono::duration<double>(ticked - undrawn).count();
        logicSeconds = std::chrono::duration<double>(undrawn - start).count() + tickSeconds -
                       service->LastRenderSeconds();
        const double renderSeconds =
            service->LastRenderSeconds() + std::chrono::duration<double>(shown - ticked).count();
        statistics.Add(std::chrono::duration<double>(shown - undrawn).count(),
                       tickSeconds - service->LastRenderSeconds(), renderSeconds);
    }
};

float FrameDelta(const WindowOptions& options, double elapsed) {
    if (options.fixedFrameTime)
        return Engine::Current().GetSettings().fixedFrameTime;
    return std::min(static_cast<float>(elapsed), kMaxFrameDelta);
}

// Opens the window and connects the loop's renderer and input; a result only when that failed.
std::optional<WindowRunResult> Open(WindowedLoop& loop, bool screenshotRun) {
    const WindowOptions& options = loop.options;
    WindowSettings settings{options.title,  options.width, options.height,
                            options.hidden, options.vsync, options.fullscreen};
    // A screenshot should not wait for the display's refresh.
    if (screenshotRun)
        settings.vsync = false;
    const WindowStatus status = loop.window.Open(settings);
    if (status != WindowStatus::Ok) {
        return WindowRunResult{
            status == WindowStatus::NoDisplay ? WindowRunStatus::NoDisplay : WindowRunStatus::Failed,
            loop.window.Error()};
    }
    Engine& engine = loop.engine;
    loop.service = engine.GetService<RenderService>();
    if (!loop.service)
        loop.service = &engine.AddService<RenderService>(engine.GetScene());
    loop.service->AttachGraphics(loop.window.FramebufferSize(), loop.window.PixelDensity());
    loop.service->SetShowNavMesh(options.showNavMesh);
    loop.ConnectInput();
    return std::nullopt;
}

#ifdef __EMSCRIPTEN__
// What the page's animation frames drive; it lives as long as the page.
struct BrowserRun {
    BrowserRun(Engine& engine, WindowOptions chosen) : options(std::move(chosen)), loop(engine, options) {}
    WindowOptions options;
    WindowedLoop loop;
    WallClock::time_point last = WallClock::now();
};

void BrowserFrame(void* argument) {
    auto& run = *static_cast<BrowserRun*>(argument);
    if (run.loop.engine.QuitRequested()) {
        emscripten_cancel_main_loop();
        run.loop.engine.Quit();
        return;
    }
    const auto now = WallClock::now();
    const double elapsed = std::chrono::duration<double>(now - run.last).count();
    run.last = now;
    run.loop.Frame(FrameDelta(run.options, elapsed), elapsed);
    if (run.options.afterFrame)
        run.options.afterFrame(run.loop.logicSeconds, run.loop.steps);
}
#endif

}  // namespace

WindowRunResult RunWindowed(Engine& engine, const WindowOptions& options) {
    if (engine.GetSettings().headless) {
        return {WindowRunStatus::Failed, "the engine was made headless; it cannot draw into a window"};
    }
    WindowedLoop loop(engine, options);
    const bool screenshotRun = !options.screenshotFile.empty();
    if (std::optional<WindowRunResult> failed = Open(loop, screenshotRun))
        return *failed;

    WindowRunResult result{WindowRunStatus::Finished, ""};
    if (screenshotRun) {
        // Fixed frame times, so the same scene gives the same picture.
        const float step = engine.GetSettings().fixedFrameTime;
        const int frames = std::max(options.screenshotFrames, 1);
        for (int frame = 0; frame < frames && !engine.QuitRequested(); ++frame)
            loop.Frame(step, step);
        std::string error;
        result = loop.WriteScreenshot(options.screenshotFile, error)
                     ? WindowRunResult{WindowRunStatus::ScreenshotWritten, ""}
                     : WindowRunResult{WindowRunStatus::Failed, "screenshot failed: " + error};
    } else {
        auto last = WallClock::now();
        while (!engine.QuitRequested()) {
            const auto now = WallClock::now();
            const double elapsed = std::chrono::duration<double>(now - last).count();
            last = now;
            loop.Frame(FrameDelta(options, elapsed), elapsed);
            if (options.afterFrame)
                options.afterFrame(loop.logicSeconds, loop.steps);
        }
    }
    // GL objects go before their context does.
    loop.service->DetachGraphics();
    loop.window.Close();
    Screen::Reset();
    if (result.status == WindowRunStatus::Finished)
        engine.Quit();
    return result;
}

#ifdef __EMSCRIPTEN__
WindowRunResult StartInBrowser(Engine& engine, WindowOptions options) {
    if (engine.GetSettings().headless)
        return {WindowRunStatus::Failed, "the engine was made headless; it cannot draw into a window"};
    static std::unique_ptr<BrowserRun> run;
    run = std::make_unique<BrowserRun>(engine, std::move(options));
    if (std::optional<WindowRunResult> failed = Open(run->loop, false))
        return *failed;
    emscripten_set_main_loop_arg(BrowserFrame, run.get(), 0, false);
    return {WindowRunStatus::Finished, ""};
}
#endif

}  // namespace platform
