/*
 * Checks preferences text for nesting depth, syntax and a top-level object, in that order, and
 * replaces the caller's values only when all three hold.
 */
#include "platform/storage/PreferencesText.h"

#include "platform/json/JsonLimits.h"

namespace platform {

std::string ReadPreferencesText(std::string_view text, nlohmann::json& values) {
    if (JsonNestingDepth(text) > kPreferencesMaxDepth)
        return "nested deeper than " + std::to_string(kPreferencesMaxDepth) + " levels";
    // Without exceptions, a syntax error comes back as a discarded value.
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded())
        return "not valid JSON";
    if (!parsed.is_object())
        return "not a JSON object";
    values = std::move(parsed);
    return {};
}

}  // namespace platform
