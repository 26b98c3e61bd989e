#include "report/RunReport.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/engine/Engine.h"

namespace app {

namespace {

// Frames between two readings of the figures: a tenth of a second at the headless frame time, fine
// enough for times reported in seconds and cheap beside the frame itself.
constexpr uint64_t kReadFrames = 6;
constexpr double kMinute = 60.0;

nlohmann::ordered_json Seconds(const std::optional<double>& at) {
    return at ? nlohmann::ordered_json(std::round(*at * 10.0) / 10.0) : nlohmann::ordered_json(nullptr);
}

void NoteOnce(std::optional<double>& at, bool happened, double seconds) {
    if (!at && happened)
        at = seconds;
}

struct Series {
    const char* name;
    const char* colour;
    std::function<double(const RunFigures&)> value;
};

const std::array<Series, 6>& PaceSeries() {
    static const std::array<Series, 6> series{{
        {"money", "#e0a800", [](const RunFigures& f) { return f.money; }},
        {"level", "#7b3fa0", [](const RunFigures& f) { return f.level; }},
        {"tiles", "#2e8b57", [](const RunFigures& f) { return f.tilesUnlocked; }},
        {"stations", "#1f6fb2", [](const RunFigures& f) { return f.stationsUnlocked; }},
        {"followers", "#d2691e", [](const RunFigures& f) { return f.followers; }},
        {"sales", "#c0392b", [](const RunFigures& f) { return f.sales; }},
    }};
    return series;
}

// Writes the whole text and closes the file before telling: a full disk shows only once the buffer goes.
bool WriteTextFile(const std::string& file, const std::string& text, std::string& error) {
    errno = 0;
    std::ofstream out(file, std::ios::trunc);
    out << text;
    out.close();
    if (!out.fail())
        return true;
    error = "could not write " + file + (errno ? std::string(": ") + std::strerror(errno) : std::string());
    return false;
}

}  // namespace

RunReport::RunReport(platform::Engine& engine) : engine_(engine), start_(engine.GetClock().Time()) {}

void RunReport::EndFrame(float) {
    if (++frames_ % kReadFrames != 0)
        return;
    const RunFigures now = RunFigures::Read(engine_.GetScene());
    // The island counts once its economy has loaded the save; before that the figures are placeholders.
    if (!atStart_) {
        if (now.level < 0 || !now.tutorialPresent)
            return;
        atStart_ = now;
    }
    const double seconds = engine_.GetClock().Time() - start_;
    NoteFirsts(now, seconds);
    const int minute = static_cast<int>(seconds / kMinute);
    if (pace_.empty() || pace_.back().minute < minute)
        pace_.push_back({minute, now});
}

void RunReport::NoteFirsts(const RunFigures& now, double seconds) {
    const RunFigures& start = *atStart_;
    NoteOnce(firsts_.catchAt, now.caughtTotal > start.caughtTotal, seconds);
    NoteOnce(firsts_.mergeAt, now.merges > start.merges, seconds);
    NoteOnce(firsts_.saleAt, now.sales > start.sales, seconds);
    NoteOnce(firsts_.tileAt, now.tilesUnlocked > start.tilesUnlocked, seconds);
    NoteOnce(firsts_.upgradeAt, now.upgradeLevels > start.upgradeLevels, seconds);
    NoteOnce(firsts_.tutorialDoneAt, !now.tutorialRunning, seconds);
}

void RunReport::AddToReport(nlohmann::ordered_json& report) const {
    // A last reading, so the totals are those of the run's end, even when it ended before the first reading.
    const RunFigures end = RunFigures::Read(engine_.GetScene());
    report["first_catch_s"] = Seconds(firsts_.catchAt);
    report["first_merge_s"] = Seconds(firsts_.mergeAt);
    report["first_sale_s"] = Seconds(firsts_.saleAt);
    report["first_tile_s"] = Seconds(firsts_.tileAt);
    report["first_upgrade_s"] = Seconds(firsts_.upgradeAt);
    report["tutorial_done_s"] = Seconds(firsts_.tutorialDoneAt);
    report["tiles_unlocked"] = end.tilesUnlocked;
    report["stations_unlocked"] = end.stationsUnlocked;
    report["caught_total"] = end.caughtTotal;
    report["merges"] = end.merges;
    report["sales"] = end.sales;
    report["upgrade_levels"] = end.upgradeLevels;
    report["tutorial_step"] = end.tutorialStep;
}

bool RunReport::WritePace(const std::string& csvFile, std::string& error) const {
    std::ostringstream csv;
    csv << "minute";
    for (const Series& series : PaceSeries())
        csv << ',' << series.name;
    csv << '\n';
    for (const PaceRow& row : pace_) {
        csv << row.minute;
        for (const Series& series : PaceSeries())
            csv << ',' << series.value(row.figures);
        csv << '\n';
    }
    if (!WriteTextFile(csvFile, csv.str(), error))
        return false;
    // The chart goes beside a table file; a table sent to a device (a pipe, /dev/null) has no "beside".
    if (std::error_code kind; !std::filesystem::is_regular_file(csvFile, kind))
        return true;

    // One line per figure, each scaled to its own largest value, since money and tiles differ by orders.
    constexpr double kWidth = 640, kHeight = 360, kLeft = 40, kRight = 120, kTop = 20, kBottom = 30;
    const double plotWidth = kWidth - kLeft - kRight, plotHeight = kHeight - kTop - kBottom;
    const int lastMinute = pace_.empty() ? 1 : std::max(1, pace_.back().minute);
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << kHeight
        << "\" font-family=\"sans-serif\" font-size=\"12\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
        << "<line x1=\"" << kLeft << "\" y1=\"" << kTop + plotHeight << "\" x2=\"" << kLeft + plotWidth
        << "\" y2=\"" << kTop + plotHeight << "\" stroke=\"black\"/>\n"
        << "<text x=\"" << kLeft << "\" y=\"" << kHeight - 8 << "\">game minutes 0 to " << lastMinute
        << "</text>\n";
    int index = 0;
    for (const Series& series : PaceSeries()) {
        double largest = 0;
        for (const PaceRow& row : pace_)
            largest = std::max(largest, series.value(row.figures));
        svg << "<polyline fill=\"none\" stroke=\"" << series.colour << "\" stroke-width=\"2\" points=\"";
        for (const PaceRow& row : pace_) {
            const double x = kLeft + plotWidth * row.minute / lastMinute;
            const double share = largest > 0 ? series.value(row.figures) / largest : 0.0;
            svg << x << ',' << kTop + plotHeight * (1.0 - share) << ' ';
        }
        svg << "\"/>\n<text x=\"" << kWidth - kRight + 10 << "\" y=\"" << kTop + 16 * (index + 1)
            << "\" fill=\"" << series.colour << "\">" << series.name << " (max " << largest << ")</text>\n";
        ++index;
    }
    svg << "</svg>\n";
    const std::string svgFile = std::filesystem::path(csvFile).replace_extension(".svg").string();
    return WriteTextFile(svgFile, svg.str(), error);
}

}  // namespace app
