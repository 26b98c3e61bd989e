#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/engine/EngineService.h"
#include "report/RunFigures.h"

namespace platform {
class Engine;
}

namespace app {

// Watches a run frame by frame and notes, in game seconds from the run's start, when the first catch,
// merge, sale, paid tile and upgrade happened and when the tutorial ended; with --pace it also keeps one
// row of figures per game minute. Adds all of it to the headless report.
class RunReport final : public platform::EngineService {
public:
    explicit RunReport(platform::Engine& engine);

    void EndFrame(float deltaTime) override;

    // The "first_*_s" and "tutorial_done_s" keys (null for what has not happened), then the totals.
    void AddToReport(nlohmann::ordered_json& report) const;
    // Writes the per-minute rows as CSV and their chart as SVG beside it (same name, .svg); false and a
    // reason when a file cannot be written.
    bool WritePace(const std::string& csvFile, std::string& error) const;

private:
    struct Firsts {
        std::optional<double> catchAt, mergeAt, saleAt, tileAt, upgradeAt, tutorialDoneAt;
    };
    struct PaceRow {
        int minute = 0;
        RunFigures figures;
    };

    void NoteFirsts(const RunFigures& now, double seconds);

    platform::Engine& engine_;
    double start_ = 0;
    std::optional<RunFigures> atStart_;  // read on the first frame the scene runs
    Firsts firsts_;
    std::vector<PaceRow> pace_;
    uint64_t frames_ = 0;
};

}  // namespace app
