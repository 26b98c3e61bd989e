/*
 * Follows a run by sampling it. EndFrame takes a RunFigures reading every sixth frame, passes it
 * to NoteFirsts, adds up the coins earned and opens a row in pace_ when a new minute begins.
 * Nothing is noted until the first reading that counts has filled atStart_, the baseline for the
 * firsts. AddToReport then gives the times and the end totals as JSON, and WritePace writes pace_
 * as a table and, through Chart, as a picture.
 */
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

// Rounds to a tenth, so 12.34 becomes 12.3; something that never happened is written as null.
nlohmann::ordered_json Seconds(const std::optional<double>& at) {
    return at ? nlohmann::ordered_json(std::round(*at * 10.0) / 10.0) : nlohmann::ordered_json(nullptr);
}

void NoteOnce(std::optional<double>& at, bool happened, double seconds) {
    if (!at && happened)
        at = seconds;
}

struct Series {
    const char* name;   // in the table
    const char* title;  // in the chart
    const char* colour;
    std::function<double(const RunFigures&, double coinsEarned)> value;
};

// The one list behind both the table's columns and the chart's panels, in this order, so a new
// entry shows up in both; the array's size has to grow with it. Coins earned come as a separate
// argument because RunFigures has no such field.
const std::array<Series, 7>& PaceSeries() {
    static const std::array<Series, 7> series{{
        {"money", "money", "#b8860b", [](const RunFigures& f, double) { return f.money; }},
        {"coins_earned", "coins earned so far", "#e0a800", [](const RunFigures&, double c) { return c; }},
        {"level", "level", "#7b3fa0", [](const RunFigures& f, double) { return f.level; }},
        {"tiles", "tiles", "#2e8b57", [](const RunFigures& f, double) { return f.tilesUnlocked; }},
        {"stations", "stations", "#1f6fb2", [](const RunFigures& f, double) { return f.stationsUnlocked; }},
        {"followers", "followers", "#d2691e", [](const RunFigures& f, double) { return f.followers; }},
        {"sales", "sales", "#c0392b", [](const RunFigures& f, double) { return f.sales; }},
    }};
    return series;
}

// Writes the whole text and closes the file before telling: a full disk shows only once the buffer goes.
bool WriteTextFile(const std::string& file, const std::string& text, std::string& error) {
    // Cleared first, because errno keeps its old value and one left from an earlier call would
    // give the wrong reason.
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

// Times in the report count from this moment, not from the later reading that fills atStart_.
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
        // Makes the first comparison below find no gain, so money the save brought along does not
        // count as earned.
        last_ = now;
    }
    const double seconds = engine_.GetClock().Time() - start_;
    NoteFirsts(now, seconds);
    // Only rises count, so spending takes nothing away: readings of 100, 130, 90 and 110 add 30
    // and 20, which makes 50.
    if (now.money > last_.money)
        coinsEarned_ += now.money - last_.money;
    last_ = now;
    // Whole minutes, so 125 seconds fall in minute 2. A row holds the first reading of its minute,
    // and a minute without a reading gets no row.
    const int minute = static_cast<int>(seconds / kMinute);
    if (pace_.empty() || pace_.back().minute < minute)
        pace_.push_back({minute, now, coinsEarned_});
}

void RunReport::NoteFirsts(const RunFigures& now, double seconds) {
    // Needs atStart_, which EndFrame fills before it calls. Measured against it, what the save
    // already held is no first.
    const RunFigures& start = *atStart_;
    NoteOnce(firsts_.catchAt, now.caughtTotal > start.caughtTotal, seconds);
    NoteOnce(firsts_.mergeAt, now.merges > start.merges, seconds);
    NoteOnce(firsts_.saleAt, now.sales > start.sales, seconds);
    NoteOnce(firsts_.tileAt, now.tilesUnlocked > start.tilesUnlocked, seconds);
    NoteOnce(firsts_.upgradeAt, now.upgradeLevels > start.upgradeLevels, seconds);
    // This and the island below have no baseline: a save with either already done notes it at the
    // first reading that counts.
    NoteOnce(firsts_.tutorialDoneAt, !now.tutorialRunning, seconds);
    NoteOnce(firsts_.islandBoughtAt, now.islandBought, seconds);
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
    report["island_bought_s"] = Seconds(firsts_.islandBoughtAt);
    // The totals are not set against atStart_, so they include what the run began with.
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
    csv << ",sales_per_minute\n";
    for (size_t i = 0; i < pace_.size(); ++i) {
        const PaceRow& row = pace_[i];
        csv << row.minute;
        for (const Series& series : PaceSeries())
            csv << ',' << series.value(row.figures, row.coinsEarned);
        csv << ',' << SalesInMinute(i) << '\n';
    }
    if (!WriteTextFile(csvFile, csv.str(), error))
        return false;
    // The chart goes beside a table file; a table sent to a device (a pipe, /dev/null) has no "beside".
    if (std::error_code kind; !std::filesystem::is_regular_file(csvFile, kind))
        return true;
    // The name changes only in its extension: "pace.csv" gets its chart in "pace.svg".
    const std::string svgFile = std::filesystem::path(csvFile).replace_extension(".svg").string();
    return WriteTextFile(svgFile, Chart().Svg(), error);
}

int RunReport::SalesInMinute(size_t row) const {
    // A row holds the sales count at its first reading, so the difference is what was sold since
    // the row before: 4 and then 9 gives 5. The first row has nothing before it and gives 0.
    return row == 0 ? 0 : pace_[row].figures.sales - pace_[row - 1].figures.sales;
}

PaceChart RunReport::Chart() const {
    PaceChart chart;
    for (const PaceRow& row : pace_)
        chart.minutes.push_back(row.minute);
    for (const Series& series : PaceSeries()) {
        // The string_view makes this compare the text, where two char pointers would compare
        // addresses. It must match the name in PaceSeries.
        if (std::string_view(series.name) == "sales")
            continue;  // shown as sales a minute, which says more about the pace
        PaceChart::Figure figure{series.title, series.colour, {}};
        for (const PaceRow& row : pace_)
            figure.values.push_back(series.value(row.figures, row.coinsEarned));
        chart.figures.push_back(std::move(figure));
    }
    PaceChart::Figure sales{"sales a minute", "#c0392b", {}};
    for (size_t i = 0; i < pace_.size(); ++i)
        sales.values.push_back(SalesInMinute(i));
    chart.figures.push_back(std::move(sales));
    const std::pair<const char*, const std::optional<double>*> milestones[] = {
        {"first catch", &firsts_.catchAt},     {"first merge", &firsts_.mergeAt},
        {"first sale", &firsts_.saleAt},       {"first tile", &firsts_.tileAt},
        {"first upgrade", &firsts_.upgradeAt}, {"tutorial done", &firsts_.tutorialDoneAt},
    };
    for (const auto& [name, at] : milestones) {
        // A first that was never reached gets no line in the chart. One star follows the pointer
        // and the other opens the optional; 90 seconds become minute 1.5.
        if (*at)
            chart.milestones.push_back({name, **at / kMinute});
    }
    return chart;
}

}  // namespace app
