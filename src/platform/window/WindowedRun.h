#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace platform {

class Engine;
class InputSource;

struct WindowOptions {
    std::string title = "Menagerie";
    int width = 1280;  // window points; portrait sizes work too
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool hidden = false;
    bool showStatistics = false;  // the F3 overlay, at start
    bool showNavMesh = false;     // the F4 navigation-mesh view, at start
    // Where F12 writes its screenshots.
    std::filesystem::path dataFolder = ".";
    // When set: render screenshotFrames frames at the engine's fixed frame time, write the last one
    // here as a PNG and return (the run does not quit the engine).
    std::filesystem::path screenshotFile;
    int screenshotFrames = 60;
    // Every frame advances the game by the engine's fixed frame time, however long it took (a bot's run
    // that must replay as it does headless).
    bool fixedFrameTime = false;
    // With fixedFrameTime: each frame first runs further steps, not drawn, for up to this many wall
    // seconds, so a bot's timed run need not take its game time in real time.
    double undrawnStepSeconds = 0;
    // Called after every frame of a run that is not a screenshot, with the wall time the frame's game
    // logic took (its steps but not their drawing) and the number of steps.
    std::function<void(double logicSeconds, int steps)> afterFrame;
    // When set, takes the window's input source and returns the one the engine reads (a player's input
    // beside a script, say).
    std::function<std::unique_ptr<InputSource>(std::unique_ptr<InputSource> window)> wrapInput;
};

enum class WindowRunStatus {
    Finished,           // the player quit (Esc or closing); the engine has run its quit callbacks
    ScreenshotWritten,  // the screenshot run is done
    NoDisplay,          // nothing to open a window on; run headless instead
    Failed,             // a display but no window, GL context or screenshot; message says why
};

struct WindowRunResult {
    WindowRunStatus status = WindowRunStatus::Failed;
    std::string message;  // one line for the player; empty when all went well
};

// Opens the window and runs the engine on real time until it is asked to quit: F11 toggles fullscreen,
// F3 the frame statistics, F4 the navigation mesh, F12 writes a screenshot into the data folder, Esc or
// closing quits. The engine must be made with Settings::headless = false so its render hook runs.
WindowRunResult RunWindowed(Engine& engine, const WindowOptions& options);

#ifdef __EMSCRIPTEN__
// The browser build: opens the page canvas's context and returns at once; from then on the page's
// animation frames each run one frame, until the engine is asked to quit. Status Finished means started.
// The engine must live as long as the page.
WindowRunResult StartInBrowser(Engine& engine, WindowOptions options);
#endif

}  // namespace platform
