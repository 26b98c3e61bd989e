#include "platform/assets/SceneText.h"

#include <algorithm>

#include "platform/json/JsonLimits.h"
#include "platform/storage/RegularFile.h"

namespace platform {

namespace {

using Json = nlohmann::ordered_json;

// The document parser, keeping the position and reason of an error instead of throwing: nlohmann's
// out-of-range errors (a number past the double range) carry no position of their own.
class LocatingParser : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    explicit LocatingParser(Json& json) : json_sax_dom_parser(json, false) {}

    template <typename Exception>
    bool parse_error(std::size_t position, const std::string&, const Exception& error) {
        error_ = {true, position > 0 ? position - 1 : 0, Reason(error.what())};
        return false;
    }
    const JsonTextError& Error() const { return error_; }

private:
    // nlohmann's text starts with its tag ("[json.exception.parse_error.101] parse error at line 1,
    // column 2: "); the place is told by the caller, the rest reads as the reason.
    static std::string Reason(std::string what) {
        if (const size_t tag = what.find("] ");
            what.starts_with("[json.exception") && tag != std::string::npos)
            what.erase(0, tag + 2);
        if (what.starts_with("parse error")) {
            if (const size_t reason = what.find(": "); reason != std::string::npos)
                what.erase(0, reason + 2);
        }
        return what;
    }

    JsonTextError error_;
};

}  // namespace

std::string ReadSceneText(const std::filesystem::path& file, std::string& text) {
    ReadResult read = ReadRegularFile(file, kSceneFileMaxBytes);
    if (read.missing)
        return "no such file";
    if (!read)
        return read.error;
    if (read.text->find('\0') != std::string::npos)
        return "it is a binary file, not a JSON text";
    text = std::move(*read.text);
    return {};
}

JsonTextError ParseSceneJson(const std::string& text, Json& json) {
    if (const std::size_t depth = JsonNestingDepth(text); depth > kSceneFileMaxDepth) {
        return {true, 0,
                "objects and lists are nested " + std::to_string(depth) + " deep, more than the " +
                    std::to_string(kSceneFileMaxDepth) + " allowed"};
    }
    json = Json();
    LocatingParser parser(json);
    if (!Json::sax_parse(text, &parser, nlohmann::detail::input_format_t::json, true, true)) {
        json = Json();
        return parser.Error();
    }
    return {};
}

}  // namespace platform
