#pragma once

#include <string>
#include <vector>

namespace IdleFramework {

// The numbers a component accepts under one of its saved keys. A stored value outside them (an edited or
// damaged save: a negative balance, a level past the last one) is read as the nearest accepted value,
// with a log line, instead of being kept for ever or rejecting the whole save; `whole` rounds down too.
struct SavedRange {
    std::string key;
    double min = 0;
    double max = 0;
    bool whole = false;
};

using SavedRanges = std::vector<SavedRange>;

// One stored value that a load reads otherwise than it was written.
struct SavedRangeNote {
    std::string entity;
    std::string key;
    double stored = 0;
    double read = 0;
    SavedRange range;
};

std::string Describe(const SavedRangeNote& note);

}  // namespace IdleFramework
