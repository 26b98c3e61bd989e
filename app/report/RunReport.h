#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/EngineService.h"
#include "report/PaceChart.h"
#include "report/RunFigures.h"

namespace platform {
class Engine;
}

namespace app {

// Watches a run frame by frame and notes, in game seconds from the run's start, when the first catch,
// merge, sale, paid tile and upgrade happened, when the tutorial ended and when the whole island was
// bought; with --pace it also keeps one row of figures per game minute. Adds all of it to the headless
// report.
class RunReport final : public platform::EngineService {
public:
    explicit RunReport(platform::Engine& engine);

    void EndFrame(float deltaTime) override;

    // The "first_*_s", "tutorial_done_s" and "island_bought_s" keys (null for what has not happened), then
    // the totals.
    void AddToReport(nlohmann::ordered_json& report) const;
    // Writes the per-minute rows as CSV and their chart as SVG beside it (same name, .svg); false and a
    // reason when a file cannot be written.
    bool WritePace(const std::string& csvFile, std::string& error) const;

private:
    struct Firsts {
        std::optional<double> catchAt, mergeAt, saleAt, tileAt, upgradeAt, tutorialDoneAt, islandBoughtAt;
    };
    struct PaceRow {
        int minute = 0;
        RunFigures figures;
        double coinsEarned = 0;  // so far in the run
    };

    void NoteFirsts(const RunFigures& now, double seconds);
    int SalesInMinute(size_t row) const;
    PaceChart Chart() const;

    platform::Engine& engine_;
    double start_ = 0;
    std::optional<RunFigures> atStart_;  // read on the first frame the scene runs
    RunFigures last_;
    // Money gained between two readings, added up: spending only ever lowers money, so this is what the
    // run earned, give or take a payment and a pick-up within the same tenth of a second.
    double coinsEarned_ = 0;
    Firsts firsts_;
    std::vector<PaceRow> pace_;
    uint64_t frames_ = 0;
};

}  // namespace app
