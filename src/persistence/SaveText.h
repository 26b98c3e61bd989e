#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "persistence/SaveData.h"

namespace IdleFramework {

// A save text that cannot be read; what() gives the reason.
class SaveTextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The save text: one compact JSON object {"entities":{"<id>":{"data":{"<key>":<value>,…}},…}}, members in
// the order they were first added, UTF-8 without a byte-order mark. Ints are JSON integers, floats the
// shortest text that reads back to the same float, always with a fraction or an exponent (3.0, 12.5).
// A byte of a text that is not valid UTF-8 is written as U+FFFD, so the result always reads back.
std::string WriteSaveText(const SaveData& data);

// Reads a save text into empty data. Every JSON number is accepted (integers as 64-bit integers, others
// as doubles that remember their text, so an untouched value is written back as it was read); unknown
// top-level members and every record are also kept as written (SaveData::foreignMembers,
// SavedEntityData::textAsRead), so what this version does not know survives the next save; a missing
// member leaves its default. Throws SaveTextError
// with the reason for text that is not JSON or not in the save layout. Never recurses on the input's
// nesting, so no input can exhaust the stack.
void ReadSaveText(std::string_view text, SaveData& data);

}  // namespace IdleFramework
