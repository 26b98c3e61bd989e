#pragma once

#include <cstdint>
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
    // When set, takes the window's input source and returns the one the engine reads (a player's input
    // beside a script, say).
    std::function<std::unique_ptr<InputSource>(std::unique_ptr<InputSource> window)> wrapInput;
    // Simulation steps after which the run finishes as if the player had quit; 0 for no limit.
    uint64_t stepLimit = 0;
    // Beyond the steps the wall clock has made due, each frame runs further steps for up to this many
    // wall seconds, so a bot's timed run need not take its game time in real time; 0 for none.
    double extraStepSeconds = 0;
    // Called after every frame of a run that is not a screenshot, with the wall time the frame's steps
    // took (not their drawing) and their number.
    std::function<void(double logicSeconds, int steps)> afterFrame;
    // F9: what the game does for a bug report (the window only logs the key without it).
    std::function<void()> onBugReport;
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

// A game in a window, one drawn frame at a time, so that the desktop's own loop and a browser's
// animation frames drive it alike. Each frame handles the window's events, runs the simulation steps the
// wall clock has made due (of the engine's fixed frame time, as a headless run steps) and draws once,
// blending placements between the last two steps. F11 toggles fullscreen, F3 the frame statistics, F4 the
// navigation mesh, F9 asks for a bug report, F12 writes a screenshot into the data folder, Esc or closing
// quits (not in the browser, where the page owns the game's life). The engine must be made with
// Settings::headless = false so its render hook runs.
class WindowedGame {
public:
    WindowedGame(Engine& engine, const WindowOptions& options);
    ~WindowedGame();
    WindowedGame(const WindowedGame&) = delete;
    WindowedGame& operator=(const WindowedGame&) = delete;

    // Opens the window and attaches the renderer and input; Finished when the game can start.
    WindowRunResult Open();
    // One frame; false once the game is over (quit, step limit, or the screenshot's frames drawn).
    bool Frame();
    // Writes the screenshot if one was asked for, closes the window and, after a quit, quits the engine.
    WindowRunResult Close();

private:
    struct Loop;
    std::unique_ptr<Loop> loop_;
};

// Opens the window and runs frames until the game is over.
WindowRunResult RunWindowed(Engine& engine, const WindowOptions& options);

#ifdef __EMSCRIPTEN__
// The browser build: opens the page canvas's context and returns at once; from then on the page's
// animation frames each run one frame, until the game is over. Status Finished means started. The engine
// must live as long as the page.
WindowRunResult StartInBrowser(Engine& engine, WindowOptions options);
#endif

}  // namespace platform
