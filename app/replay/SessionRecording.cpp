/*
 * Keeps one Replay for the whole session and copies it out on request. The constructor reads the
 * start files at once, so it has to run before the game changes them; the input then grows through
 * Input(). Write and WriteBugReport both take a Snapshot, which fills in the build and the screen
 * size, and pass it to WriteReplay.
 */
#include "replay/SessionRecording.h"

#include <fstream>
#include <sstream>

#include "GameScenes.h"
#include "platform/analytics/AnalyticsLog.h"
#include "platform/render/Screen.h"
#include "platform/storage/Storage.h"
#include "platform/time/LocalTimeName.h"
#include "replay/BuildId.h"

namespace app {

namespace {

std::string ReadText(const std::filesystem::path& file) {
    // A file that cannot be opened gives an empty text, and WriteReplay leaves an empty log or
    // analytics out of the header.
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::map<std::string, std::string> ReadStartFiles(const std::filesystem::path& dataFolder) {
    std::map<std::string, std::string> files;
    std::error_code error;
    for (std::filesystem::directory_iterator it(dataFolder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        // Saves moved aside as unreadable are no part of what the game starts from.
        if (it->is_regular_file(error) && it->path().extension() == ".json" &&
            name.find(".unreadable-") == std::string::npos)
            files[name] = ReadText(it->path());
    }
    return files;
}

SessionRecording::SessionRecording(const std::filesystem::path& dataFolder, uint64_t seed, std::string scene)
    : dataFolder_(dataFolder) {
    replay_.seed = seed;
    replay_.scene = std::move(scene);
    replay_.startFiles = ReadStartFiles(dataFolder);
}

Replay SessionRecording::Snapshot() {
    // Worked out at the first snapshot and then kept, because it reads the whole program and the
    // assets.
    if (replay_.build.empty())
        replay_.build = BuildId(AssetsFolder());
    replay_.screenWidth = platform::Screen::Width();
    replay_.screenHeight = platform::Screen::Height();
    return replay_;
}

bool SessionRecording::Write(const std::filesystem::path& file, std::string& error) {
    return WriteReplay(Snapshot(), file, error);
}

std::filesystem::path SessionRecording::WriteBugReport(std::string& error) {
    // A copy, so the log and the analytics added here stay out of replay_ and of a later plain
    // Write.
    Replay report = Snapshot();
    report.log = ReadText(dataFolder_ / platform::Storage::kLogFileName);
    report.analytics = ReadText(dataFolder_ / platform::kAnalyticsFileName);
    const std::filesystem::path file =
        dataFolder_ / platform::LocalTimeName("bug-report-%Y%m%d-%H%M%S.menagerie-replay");
    return WriteReplay(report, file, error) ? file : std::filesystem::path();
}

}  // namespace app
