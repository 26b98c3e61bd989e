/*
 * Turns the command line into an Options value, and supplies the help text and the run's seed.
 * ParseOptions walks the words once from left to right, overwriting defaults as it goes, and sends
 * numbers and sizes through the small parsers above it. The first bad word ends the walk with a
 * message and no options, so a caller never sees a half-filled set. RunSeed later relies on the
 * seedGiven flag that the walk sets.
 */
#include "Options.h"

#include <charconv>
#include <cmath>

#include "platform/text/NumberChars.h"

namespace app {

namespace {

// Succeeds only if the conversion used up the whole text: "60s" stops at the "s", so last differs
// from end. Infinities and NaN are refused too, which keeps later frame arithmetic finite. The
// value may already be written when this returns false.
bool ParseNumber(const std::string& text, double& value) {
    const char* end = text.data() + text.size();
    auto [last, error] = platform::FromChars(text.data(), end, value);
    return error == std::errc() && last == end && std::isfinite(value);
}

// Whole numbers only: "1.5" stops at the dot and fails.
bool ParseNumber(const std::string& text, uint64_t& value) {
    const char* end = text.data() + text.size();
    auto [last, error] = platform::FromChars(text.data(), end, value);
    return error == std::errc() && last == end;
}

// "WxH" with both sides whole numbers of points a window can have.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    constexpr uint64_t kSmallest = 64, kLargest = 8192;
    // The first "x" splits the text: "1080x1920" gives "1080" and "1920". In "1x2x3" the second
    // part is "2x3", which fails as a number.
    const size_t x = text.find('x');
    if (x == std::string::npos)
        return false;
    uint64_t w = 0, h = 0;
    if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h))
        return false;
    // Both limits are allowed: 64 and 8192 pass, 63 and 8193 fail. The upper one also guarantees
    // that the casts to int lose nothing.
    if (w < kSmallest || h < kSmallest || w > kLargest || h > kLargest)
        return false;
    // Written only after every check, so a refused size leaves the caller's width and height
    // alone.
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace

// Without --seed, options.seed still holds its default, so one return serves both the given and
// the headless case. The windowed case keeps the last nine decimal digits of the ticks:
// 1234567890123 becomes 567890123.
uint64_t RunSeed(const Options& options, bool windowed, uint64_t clockTicks) {
    if (options.seedGiven || !windowed)
        return options.seed;
    // Short enough to type back after --seed.
    return clockTicks % 1'000'000'000;
}

// The defaults quoted here are typed by hand; a change to those in Options, or to an option in
// ParseOptions, has to be repeated in this text.
std::string HelpText() {
    return "Usage: menagerie [options]\n"
           "       menagerie navmesh-report    bake the island's navigation mesh and print its analysis\n"
           "       menagerie save-check FILE   read a save text and tell what it holds or why it is "
           "unreadable\n"
           "\n"
           "  --headless            run without a window\n"
           "  --seconds N           game seconds to run (headless: default 60; a window: until closed)\n"
           "  --seed S              seed of the random generator; the same seed gives the same run\n"
           "                        (default 1 headless; in a window a new one from the clock, logged)\n"
           "  --data-dir D          folder for saves, preferences and the log\n"
           "                        (default $XDG_DATA_HOME/menagerie or ~/.local/share/menagerie)\n"
           "  --scene FILE          run this scene file instead of the island\n"
           "  --screenshot FILE     render in a window and write the last frame as a PNG\n"
           "  --frames N            frames rendered before the screenshot (default 60)\n"
           "  --window WxH          the window's size, also of the screenshot (default 1280x720;\n"
           "                        1080x1920 for a phone held upright)\n"
           "  --report FILE|-       where the run writes its one-line JSON report (headless: default -;\n"
           "                        a window writes one only when asked)\n"
           "  --autoplay            let the bot play (in the window any key or touch takes over)\n"
           "  --pace FILE           write one CSV row per game minute to FILE and its chart beside it\n"
           "  --digest FILE         write a fingerprint of the game's state per game minute to FILE\n"
           "  --record FILE         write the run's replay to FILE at its end\n"
           "  --replay FILE         play a replay or a bug report again, in a window or headless, and\n"
           "                        print its report\n"
           "  --force               play a replay recorded by another build anyway\n"
           "  --help                show this text\n";
}

// Expects only the words after the program name, as an unmatched word is an error. An empty list
// gives the defaults, and a repeated option keeps its last value.
ParseResult ParseOptions(const std::vector<std::string>& arguments) {
    Options options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Takes the next word as the current option's value and moves the loop index past it, so
        // that word is not read as an option itself. With "--seed" at index 2, the value comes
        // from index 3 and the loop resumes at 4.
        auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size())
                return false;
            out = arguments[++i];
            return true;
        };
        std::string text;
        // Only one command fits in a run: once command is set, a second command word falls through
        // to the unknown-option error.
        if (argument == "navmesh-report" && options.command.empty()) {
            options.command = argument;
        } else if (argument == "save-check" && options.command.empty()) {
            options.command = argument;
            // An empty word counts as missing, here and for the file and folder options below,
            // because an empty field means the option was not given.
            if (!value(options.commandFile) || options.commandFile.empty())
                return {std::nullopt, "save-check needs the save file to read"};
        } else if (argument == "--help" || argument == "-h") {
            // Parsing goes on after this, so a bad word later in the line still gives an error.
            options.help = true;
        } else if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--seconds") {
            if (!value(text))
                return {std::nullopt, "--seconds needs a number of seconds"};
            // Zero is accepted; RunHeadless then plans no frames.
            if (!ParseNumber(text, options.seconds) || options.seconds < 0)
                return {std::nullopt, "--seconds: not a number of seconds: " + text};
            options.secondsGiven = true;
        } else if (argument == "--seed") {
            if (!value(text))
                return {std::nullopt, "--seed needs a number"};
            if (!ParseNumber(text, options.seed))
                return {std::nullopt, "--seed: not a whole number: " + text};
            // Tells a typed "--seed 1" from the default 1, so that RunSeed keeps it in a window as
            // well.
            options.seedGiven = true;
        } else if (argument == "--data-dir") {
            if (!value(options.dataDir) || options.dataDir.empty())
                return {std::nullopt, "--data-dir needs a folder"};
        } else if (argument == "--screenshot") {
            if (!value(options.screenshot) || options.screenshot.empty())
                return {std::nullopt, "--screenshot needs a PNG file name"};
        } else if (argument == "--frames") {
            uint64_t frames = 0;
            if (!value(text))
                return {std::nullopt, "--frames needs a number of frames"};
            // Checked as a 64-bit number before narrowing, so a huge count is refused and cannot
            // wrap into a small int.
            if (!ParseNumber(text, frames) || frames == 0 || frames > 100000)
                return {std::nullopt, "--frames: not a number of frames from 1 to 100000: " + text};
            options.frames = static_cast<int>(frames);
        } else if (argument == "--window") {
            if (!value(text))
                return {std::nullopt, "--window needs a size such as 1080x1920"};
            if (!ParseWindowSize(text, options.windowWidth, options.windowHeight))
                return {std::nullopt, "--window: not a size from 64x64 to 8192x8192: " + text};
        } else if (argument == "--scene") {
            if (!value(options.scene) || options.scene.empty())
                return {std::nullopt, "--scene needs a scene file"};
        } else if (argument == "--autoplay") {
            options.autoplay = true;
        } else if (argument == "--pace") {
            if (!value(options.pace) || options.pace.empty())
                return {std::nullopt, "--pace needs a CSV file name"};
        } else if (argument == "--digest") {
            if (!value(options.digest) || options.digest.empty())
                return {std::nullopt, "--digest needs a file name"};
        } else if (argument == "--record") {
            if (!value(options.record) || options.record.empty())
                return {std::nullopt, "--record needs a file name"};
        } else if (argument == "--replay") {
            if (!value(options.replay) || options.replay.empty())
                return {std::nullopt, "--replay needs a replay file"};
        } else if (argument == "--force") {
            options.force = true;
        } else if (argument == "--report") {
            // A lone "-" is an ordinary value here; WriteReport is what turns it into standard
            // output.
            if (!value(options.report) || options.report.empty())
                return {std::nullopt, "--report needs a file name or -"};
        } else {
            // Options are matched as whole words, so "--seed=7" ends here too.
            return {std::nullopt, "unknown option: " + argument};
        }
    }
    return {options, {}};
}

}  // namespace app
