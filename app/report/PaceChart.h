#pragma once

#include <string>
#include <vector>

namespace app {

// The pace log as a picture: one panel per figure, stacked, each with its own y axis and values (money
// and tiles differ by orders of magnitude), minute ticks along the bottom, the milestones as marked
// vertical lines through every panel, and a legend of the milestones above them.
struct PaceChart {
    struct Figure {
        std::string name;
        std::string colour;
        std::vector<double> values;  // one per minute of `minutes`
    };
    struct Milestone {
        std::string name;
        double minute = 0;  // from the run's start
    };
    std::vector<int> minutes;
    std::vector<Figure> figures;
    std::vector<Milestone> milestones;

    std::string Svg() const;
};

// Up to about `count` evenly spaced round values (1, 2 or 5 times a power of ten, never closer than
// smallestStep) from 0 covering largest: the values an axis shows.
std::vector<double> AxisTicks(double largest, int count, double smallestStep = 0);

}  // namespace app
