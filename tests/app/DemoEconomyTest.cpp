#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "DemoRun.h"
#include "demo/DemoEconomy.h"
#include "support/TempDataFolder.h"

namespace {

nlohmann::ordered_json RunDemo(const std::filesystem::path& folder, double seconds) {
    return demotest::RunDemo(folder, seconds, [](platform::Scene&, nlohmann::ordered_json& report) {
        app::AddEconomyToReport(report);
    });
}

}  // namespace

TEST(DemoEconomy, NothingPaysButCustomersAndARunStartsFromTheSave) {
    TempDataFolder folder;
    const nlohmann::ordered_json fresh = RunDemo(folder.Path(), 12);
    EXPECT_EQ(fresh["records_loaded"], 0);
    // Nothing is on display yet, so no customer has bought and no coin has been made.
    EXPECT_EQ(fresh["money"], 0.0f);

    folder.Write("save_data.json",
                    R"({"entities":{"9b3f6c1e-5a2d-4f7b-8c0e-d41a27e6b953":{"data":{"money_amount":120.0}}}})");
    const nlohmann::ordered_json restored = RunDemo(folder.Path(), 0.5);
    EXPECT_EQ(restored["records_loaded"], 1);
    EXPECT_EQ(restored["money"], 120.0f);
}
