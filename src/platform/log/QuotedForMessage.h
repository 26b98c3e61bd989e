#pragma once

#include <string>
#include <string_view>

namespace platform {

// A text for a message, in quotes: at most its first 100 bytes, with its length when cut. The cut
// never falls inside a UTF-8 sequence, so the message stays valid text.
std::string QuotedForMessage(std::string_view text);

}  // namespace platform
