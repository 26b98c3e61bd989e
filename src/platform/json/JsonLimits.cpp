/*
 * Scans the text one character at a time, tracking the open brackets and whether it is inside a
 * string.
 */
#include "platform/json/JsonLimits.h"

#include <algorithm>

namespace platform {

std::size_t JsonNestingDepth(std::string_view text) {
    std::size_t depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '{':
            case '[':
                // For [{"a":[]}] this reaches 3.
                deepest = std::max(deepest, ++depth);
                break;
            case '}':
            case ']':
                // A stray closing bracket must not wrap the unsigned depth.
                if (depth > 0)
                    --depth;
                break;
            default:
                break;
        }
    }
    return deepest;
}

}  // namespace platform
