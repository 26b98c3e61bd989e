#include "platform/log/QuotedForMessage.h"

namespace platform {

std::string QuotedForMessage(std::string_view text) {
    // A message quotes the start of a long value, so a huge value cannot become a huge log line; the
    // length tells what was cut.
    constexpr std::size_t kQuoted = 100;
    if (text.size() <= kQuoted)
        return "\"" + std::string(text) + "\"";
    std::size_t cut = kQuoted;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;  // not inside a UTF-8 sequence
    return "\"" + std::string(text.substr(0, cut)) + "\"... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace platform
