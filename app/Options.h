#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What the command line asked for.
struct Options {
    std::string command;      // a tool to run instead of the game: "navmesh-report", "save-check"
    std::string commandFile;  // the file a tool works on
    bool headless = false;
    bool help = false;
    double seconds = 60.0;
    bool secondsGiven = false;  // a window runs until closed unless they are given
    uint64_t seed = 1;
    bool seedGiven = false;
    std::string dataDir;
    std::string scene;       // a scene file to run instead of the island
    std::string screenshot;  // render in a window, write the last frame here as a PNG, and stop
    int frames = 60;         // frames rendered for the screenshot
    int windowWidth = 1280;  // the window's size in points, also of the screenshot
    int windowHeight = 720;
    bool autoplay = false;  // the bot plays through the scripted input
    std::string pace;       // CSV of the run's figures per game minute, with an SVG chart beside it
    std::string digest;     // one fingerprint of the game's state per game minute
    std::string report;     // a file, "-" for standard output, empty for standard output as well
    std::string record;     // writes the run's replay here at its end
    std::string replay;     // plays this replay instead of a new game
    bool force = false;     // plays a replay of another build anyway
};

struct ParseResult {
    std::optional<Options> options;
    std::string error;  // set when options is empty
};

// The seed of a run: the one given with --seed; else 1 for a headless run, which must replay exactly;
// else one made from the clock's ticks, so that players in a window do not all get the same stream.
uint64_t RunSeed(const Options& options, bool windowed, uint64_t clockTicks);

ParseResult ParseOptions(const std::vector<std::string>& arguments);
std::string HelpText();

}  // namespace app
