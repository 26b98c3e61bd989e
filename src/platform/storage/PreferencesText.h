#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace platform {

// Preferences are a flat object of small values; nothing the game stores nests this deep.
inline constexpr std::size_t kPreferencesMaxDepth = 32;
// Small settings and counters; a file past this size is no preferences file the game wrote.
inline constexpr std::size_t kPreferencesMaxBytes = 4 * 1024 * 1024;

// Reads the text of the preferences file into values (a JSON object). Returns the empty text on
// success, else why the text is unreadable, leaving values alone: not JSON, not an object, or nested
// deeper than kPreferencesMaxDepth (refused before parsing, so no depth can exhaust the stack).
std::string ReadPreferencesText(std::string_view text, nlohmann::json& values);

}  // namespace platform
