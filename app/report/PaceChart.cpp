/*
 * Draws the chart as one SVG string, from top to bottom: the legend, a panel for each figure, then
 * the axis caption. Svg first has LayOutLegend settle how many rows the legend takes, since
 * everything below is placed from that. AxisTicks picks the tick values for both axes, and the
 * last tick of a panel's y axis sets its scale. Milestones are drawn in the legend and again in
 * each panel, matched by index and colour.
 */
#include "report/PaceChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace app {

namespace {

constexpr double kWidth = 760;
constexpr double kLeft = 70;  // room for the y values
constexpr double kRight = 20;
constexpr double kPanelHeight = 90;
constexpr double kPanelGap = 34;  // room for the panel's title
constexpr double kLegendRow = 18;
constexpr double kBottom = 40;
constexpr double kCharWidth = 6.5;  // of the 11-point sans-serif, near enough to lay the legend out

// Taken in turn by milestone index, starting over after the last, in the same way for the legend
// and the panels.
const char* kMilestoneColours[] = {"#555555", "#8e44ad", "#c0392b", "#27ae60", "#2980b9", "#d35400"};

// Shortens values from ten thousand up to three digits with k or M: 12345 gives "12.3k" and
// 2500000 gives "2.5M", while 9999 stays as it is.
std::string Number(double value) {
    char text[32];
    const double size = std::abs(value);
    if (size >= 1e6)
        std::snprintf(text, sizeof text, "%.3gM", value / 1e6);
    else if (size >= 1e4)
        std::snprintf(text, sizeof text, "%.3gk", value / 1e3);
    else
        std::snprintf(text, sizeof text, "%g", value);
    return text;
}

struct LegendPlace {
    double x, y;
};

// Lays the legend's entries out in rows that fit the width.
std::vector<LegendPlace> LayOutLegend(const std::vector<PaceChart::Milestone>& milestones, int& rows) {
    std::vector<LegendPlace> places;
    double x = kLeft;
    rows = milestones.empty() ? 0 : 1;
    for (const auto& milestone : milestones) {
        // An estimate, as no text is measured: the dash sample and its gap, then the name with
        // eight characters to spare. "first upgrade" comes to 24 + 6.5 * 21 = 160.5.
        const double width = 24 + kCharWidth * static_cast<double>(milestone.name.size() + 8);
        // An entry at 647 that is 160.5 wide would end at 807.5, past the limit of 740, so it
        // starts the next row. The second test keeps an entry too wide for any row from leaving an
        // empty row before it.
        if (x + width > kWidth - kRight && x > kLeft) {
            x = kLeft;
            ++rows;
        }
        places.push_back({x, 14 + kLegendRow * rows});
        x += width;
    }
    return places;
}

}  // namespace

std::vector<double> AxisTicks(double largest, int count, double smallestStep) {
    // Put this way round, the test also catches NaN. The fallback ends at 1, so Svg, which divides
    // by the last tick, does not divide by zero for a figure that stays at 0.
    if (!(largest > 0) || count < 1)
        return {0, 1};
    const double rough = std::max(largest / count, smallestStep);
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = power;
    // Rounds the rough step up to 1, 2, 5 or 10 times its power of ten. For largest 37 and count 4
    // the rough step is 9.25 and the power 1, so the step becomes 10.
    for (double factor : {1.0, 2.0, 5.0, 10.0}) {
        step = factor * power;
        if (step >= rough)
            break;
    }
    std::vector<double> ticks;
    // The margin of just under one step carries the ticks up to largest without adding a spare
    // one: with step 10, both 37 and 40 end at 40.
    for (double value = 0; value < largest + step * 0.999; value += step)
        ticks.push_back(value);
    return ticks;
}

std::string PaceChart::Svg() const {
    int legendRows = 0;
    const std::vector<LegendPlace> legend = LayOutLegend(milestones, legendRows);
    const double top = 14 + kLegendRow * legendRows + 10;
    const double plotWidth = kWidth - kLeft - kRight;
    const double height = top + static_cast<double>(figures.size()) * (kPanelHeight + kPanelGap) + kBottom;
    // At least 1, since xOf divides by it. Taking the last entry as the largest relies on the
    // minutes being in rising order.
    const int lastMinute = minutes.empty() ? 1 : std::max(1, minutes.back());
    const auto xOf = [&](double minute) { return kLeft + plotWidth * minute / lastMinute; };

    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << height
        << "\" font-family=\"sans-serif\" font-size=\"11\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    for (size_t i = 0; i < milestones.size(); ++i) {
        const char* colour = kMilestoneColours[i % std::size(kMilestoneColours)];
        svg << "<line x1=\"" << legend[i].x << "\" y1=\"" << legend[i].y - 4 << "\" x2=\"" << legend[i].x + 18
            << "\" y2=\"" << legend[i].y - 4 << "\" stroke=\"" << colour
            << "\" stroke-width=\"2\" stroke-dasharray=\"4 3\"/>\n<text x=\"" << legend[i].x + 22 << "\" y=\""
            << legend[i].y << "\">" << milestones[i].name << " ("
            << Number(std::round(milestones[i].minute * 10) / 10) << " min)</text>\n";
    }

    // Minute ticks: about a dozen, on whole minutes.
    const std::vector<double> minuteTicks = AxisTicks(lastMinute, 12, 1.0);
    for (size_t f = 0; f < figures.size(); ++f) {
        const Figure& figure = figures[f];
        // Each panel has a slot 124 high: the title sits in the space above panelTop, and 8 are
        // left over below the panel.
        const double panelTop = top + static_cast<double>(f) * (kPanelHeight + kPanelGap) + kPanelGap - 8;
        const double panelBottom = panelTop + kPanelHeight;
        double largest = 0;
        bool whole = true;  // counts get no ticks between whole numbers
        for (double value : figure.values) {
            largest = std::max(largest, value);
            whole = whole && value == std::floor(value);
        }
        // A count that reaches 2 gets the ticks 0, 1 and 2, where a smallest step of 0 would add
        // halves.
        const std::vector<double> ticks = AxisTicks(largest, 4, whole ? 1.0 : 0.0);
        const double axisTop = ticks.back();
        // SVG's y grows downwards, so values are taken off panelBottom: with axisTop 40, a value
        // of 10 lies 22.5 above it.
        const auto yOf = [&](double value) { return panelBottom - kPanelHeight * value / axisTop; };

        svg << "<text x=\"" << kLeft << "\" y=\"" << panelTop - 8 << "\" font-weight=\"bold\" fill=\""
            << figure.colour << "\">" << figure.name << "</text>\n";
        for (double tick : ticks) {
            svg << "<line x1=\"" << kLeft << "\" y1=\"" << yOf(tick) << "\" x2=\"" << kLeft + plotWidth
                << "\" y2=\"" << yOf(tick) << "\" stroke=\"#e4e4e4\"/>\n<text x=\"" << kLeft - 6 << "\" y=\""
                << yOf(tick) + 4 << "\" text-anchor=\"end\">" << Number(tick) << "</text>\n";
        }
        for (double tick : minuteTicks) {
            svg << "<line x1=\"" << xOf(tick) << "\" y1=\"" << panelBottom << "\" x2=\"" << xOf(tick)
                << "\" y2=\"" << panelBottom + 4 << "\" stroke=\"black\"/>\n";
            // The panels share one minute axis, so only the last one carries the numbers.
            if (f + 1 == figures.size())
                svg << "<text x=\"" << xOf(tick) << "\" y=\"" << panelBottom + 16
                    << "\" text-anchor=\"middle\">" << Number(tick) << "</text>\n";
        }
        svg << "<line x1=\"" << kLeft << "\" y1=\"" << panelTop << "\" x2=\"" << kLeft << "\" y2=\""
            << panelBottom << "\" stroke=\"black\"/>\n<line x1=\"" << kLeft << "\" y1=\"" << panelBottom
            << "\" x2=\"" << kLeft + plotWidth << "\" y2=\"" << panelBottom << "\" stroke=\"black\"/>\n";
        for (size_t i = 0; i < milestones.size(); ++i) {
            svg << "<line x1=\"" << xOf(milestones[i].minute) << "\" y1=\"" << panelTop << "\" x2=\""
                << xOf(milestones[i].minute) << "\" y2=\"" << panelBottom << "\" stroke=\""
                << kMilestoneColours[i % std::size(kMilestoneColours)] << "\" stroke-dasharray=\"4 3\"/>\n";
        }
        svg << "<polyline fill=\"none\" stroke=\"" << figure.colour << "\" stroke-width=\"2\" points=\"";
        for (size_t i = 0; i < figure.values.size() && i < minutes.size(); ++i)
            svg << xOf(minutes[i]) << ',' << yOf(figure.values[i]) << ' ';
        svg << "\"/>\n";
    }
    svg << "<text x=\"" << kLeft + plotWidth / 2 << "\" y=\"" << height - 8
        << "\" text-anchor=\"middle\">game minutes</text>\n</svg>\n";
    return svg.str();
}

}  // namespace app
