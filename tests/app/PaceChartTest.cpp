/*
 * Checks the pace chart at both ends: the tick values chosen for an axis, compared exactly, and
 * the finished SVG, searched as plain text for its titles, legend entries and text positions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/PaceChart.h"

namespace {

TEST(PaceChart, AxisValuesAreRoundAndCoverTheLargest) {
    struct AxisCase {
        double largest;
        int count;
        double smallestStep;
        std::vector<double> ticks;
    };
    // The count limits the steps, not the ticks: 2 over 4 gives steps of 0.5 and five ticks, while
    // a smallest step of 1 leaves 0, 1, 2. For 530 over 4 a step must be at least 132.5, and 200
    // is used. A largest value of 0 still gets an axis from 0 to 1.
    const std::vector<AxisCase> cases = {
        {530, 4, 0, {0, 200, 400, 600}},         {2, 4, 1, {0, 1, 2}}, {2, 4, 0, {0, 0.5, 1, 1.5, 2}},
        {30, 12, 1, {0, 5, 10, 15, 20, 25, 30}}, {0, 4, 0, {0, 1}},    {7, 4, 1, {0, 2, 4, 6, 8}},
    };
    for (const AxisCase& c : cases)
        EXPECT_EQ(app::AxisTicks(c.largest, c.count, c.smallestStep), c.ticks) << c.largest;
}

// Each figure gets its titled panel, each milestone its legend entry, and a long legend wraps rather
// than running off the picture.
TEST(PaceChart, EveryFigureAndMilestoneShowsInsideThePicture) {
    app::PaceChart chart;
    chart.minutes = {0, 1, 2, 3};
    for (const char* name :
         {"money", "coins earned so far", "level", "tiles", "stations", "followers", "sales a minute"})
        chart.figures.push_back({name, "#000000", {0, 5, 3, 9}});
    // 1.5 falls between two sampled minutes, and the legend has to print it behind each name.
    for (const char* name :
         {"first catch", "first merge", "first sale", "first tile", "first upgrade", "tutorial done"})
        chart.milestones.push_back({name, 1.5});
    const std::string svg = chart.Svg();
    for (const auto& figure : chart.figures)
        EXPECT_NE(svg.find(">" + figure.name + "</text>"), std::string::npos) << figure.name;
    for (const auto& milestone : chart.milestones)
        EXPECT_NE(svg.find(">" + milestone.name + " (1.5 min)</text>"), std::string::npos) << milestone.name;
    // No text starts past the right edge.
    for (size_t at = svg.find("<text x=\""); at != std::string::npos; at = svg.find("<text x=\"", at + 1))
        EXPECT_LT(std::stod(svg.substr(at + 9)), 760.0) << svg.substr(at, 80);
}

}  // namespace
