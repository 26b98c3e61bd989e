/*
 * Turns SaveData into compact JSON text and fills SaveData from such text. Writing appends to one
 * string and copies a record's textAsRead, when there is one, instead of rebuilding it from the
 * values. Reading runs the event parser of nlohmann/json over TrackedIterator, which publishes its
 * position through a pointer that SaveTextReader shares. That lets the reader cut the raw text of
 * a member as soon as its name is reported, before the parser has seen the value, while the later
 * events fill in the values.
 */
#include "persistence/SaveText.h"

#include <charconv>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

#include "persistence/NumberText.h"
#include "platform/text/NumberChars.h"

namespace IdleFramework {

namespace {

// Length of the UTF-8 sequence starting at text[at], or 0 when it is not well-formed (overlong forms,
// surrogates and code points past U+10FFFF included), the same rule the reader applies.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    // Leads 0x80 to 0xC1 give 0: they are continuation bytes, or could only start an overlong
    // two-byte form.
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || at + length > text.size())
        return 0;
    // The second byte has a narrower range after four leads: E0 and F0 would otherwise allow
    // overlong forms, ED the surrogates from U+D800, and F4 code points past U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    if (lead == 0xE0)
        low = 0xA0;
    if (lead == 0xED)
        high = 0x9F;
    if (lead == 0xF0)
        low = 0x90;
    if (lead == 0xF4)
        high = 0x8F;
    if (byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF)
            return 0;
    }
    return length;
}

void AppendString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t at = 0; at < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[at]);
        std::size_t length = Utf8SequenceLength(text, at);
        if (length == 0) {
            // A byte that starts no valid sequence becomes U+FFFD, so the text always reads back.
            out += "\xEF\xBF\xBD";
            // Only one byte is consumed, so the next one is judged afresh: a text ending in the
            // cut-off sequence E2 82 gets two replacement characters.
            ++at;
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 0xF];
                } else {
                    out.append(text.substr(at, length));
                }
        }
        at += length;
    }
    out += '"';
}

bool IsJsonSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Index just past the string whose opening quote is at text[at].
std::size_t StringEnd(std::string_view text, std::size_t at) {
    // A backslash also skips the character after it, so an escaped quote does not end the string:
    // for "a\"b" with its opening quote at 0 the result is 6. An unterminated string ends at the
    // end of the text.
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        if (text[i] == '\\')
            ++i;
        else if (text[i] == '"')
            return i + 1;
    }
    return text.size();
}

// Index of the opening quote of the string whose closing quote is at text[closing]: the nearest quote
// before it that no backslash escapes.
std::size_t StringStart(std::string_view text, std::size_t closing) {
    for (std::size_t i = closing; i-- > 0;) {
        if (text[i] != '"')
            continue;
        // An even run of backslashes consists of escaped backslashes and leaves the quote bare; an
        // odd run escapes it. In "a\"b" the quote at 3 has one backslash before it and is passed
        // over, and the one at 0 is the start.
        std::size_t backslashes = 0;
        while (backslashes < i && text[i - 1 - backslashes] == '\\')
            ++backslashes;
        if (backslashes % 2 == 0)
            return i;
    }
    return 0;
}

// Index just past the JSON value that starts at text[at], without recursion. The parser checks the
// value itself; this only finds where it ends.
std::size_t ValueEnd(std::string_view text, std::size_t at) {
    if (at >= text.size())
        return text.size();
    if (text[at] == '"')
        return StringEnd(text, at);
    if (text[at] == '{' || text[at] == '[') {
        // Both kinds of bracket share one depth, so a mismatched pair is not noticed here. The
        // first character is an opening bracket, so the depth is at least 1 when the first closing
        // one is met.
        std::size_t depth = 0;
        for (std::size_t i = at; i < text.size();) {
            char c = text[i];
            if (c == '"') {
                // Strings are jumped over whole, so brackets inside them do not count: {"a":"}"}
                // ends at 9, not at 7.
                i = StringEnd(text, i);
                continue;
            }
            if (c == '{' || c == '[')
                ++depth;
            if ((c == '}' || c == ']') && --depth == 0)
                return i + 1;
            ++i;
        }
        return text.size();
    }
    // A number, true, false or null runs up to the next space, comma or closing bracket.
    std::size_t i = at;
    while (i < text.size() && !IsJsonSpace(text[i]) && text[i] != ',' && text[i] != '}' && text[i] != ']')
        ++i;
    return i;
}

// The JSON text without the spaces between its tokens; every token stays exactly as written.
std::string Compacted(std::string_view json) {
    std::string out;
    out.reserve(json.size());
    for (std::size_t i = 0; i < json.size();) {
        if (json[i] == '"') {
            // Strings are copied whole, since spaces inside them belong to the value.
            std::size_t end = StringEnd(json, i);
            out.append(json.substr(i, end - i));
            i = end;
        } else {
            if (!IsJsonSpace(json[i]))
                out += json[i];
            ++i;
        }
    }
    return out;
}

// Walks the text for the parser and notes how far it has read: just past the token the parser reports,
// since the parser reads no further than the closing quote of a name.
class TrackedIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    // A default-constructed iterator has no position to publish to and must not be advanced.
    TrackedIterator() = default;
    // Copies share readUpTo, so the published position is that of whichever copy moved last.
    TrackedIterator(const char* at, const char** readUpTo) : at_(at), readUpTo_(readUpTo) {}
    reference operator*() const { return *at_; }
    TrackedIterator& operator++() {
        *readUpTo_ = ++at_;
        return *this;
    }
    TrackedIterator operator++(int) {
        TrackedIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const TrackedIterator& other) const { return at_ == other.at_; }

private:
    const char* at_ = nullptr;
    const char** readUpTo_ = nullptr;
};

template <typename Integer>
void AppendInteger(std::string& out, Integer value) {
    // The longest 64-bit value, -9223372036854775808, takes 20 characters. The text is not
    // terminated; its end comes from result.ptr.
    char buffer[24];
    auto result = platform::ToChars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void AppendValue(std::string& out, const SaveValue& value) {
    struct Writer {
        std::string& out;
        const SaveValue& value;
        void operator()(std::monostate) const { out += "null"; }
        void operator()(bool v) const { out += v ? "true" : "false"; }
        void operator()(int v) const { AppendInteger(out, v); }
        void operator()(std::int64_t v) const { AppendInteger(out, v); }
        void operator()(float v) const { out += JsonFloatText(v); }
        // A double that came from a save text goes out with its original digits, so 1.50 does not
        // turn into 1.5; one without such text is formatted anew.
        void operator()(double v) const {
            out += value.NumberText().empty() ? JsonFloatText(v) : value.NumberText();
        }
        void operator()(const std::string& v) const { AppendString(out, v); }
    };
    std::visit(Writer{out, value}, value.Get());
}

void AppendRecord(std::string& out, const SavedEntityData* record) {
    // The kept text wins over data: whoever changes the values of a record that was read must also
    // clear textAsRead, or the change is not written. A null record is written as one with empty
    // data.
    if (record && !record->textAsRead.empty()) {
        out += record->textAsRead;
        return;
    }
    out += "{\"data\":{";
    bool firstKey = true;
    if (record) {
        for (const auto& [key, value] : record->data) {
            if (!firstKey)
                out += ',';
            firstKey = false;
            AppendString(out, key);
            out += ':';
            AppendValue(out, value);
        }
    }
    out += "}}";
}

// Builds SaveData straight from the parser's events. The parser itself keeps its nesting on the heap;
// values outside the layout's members are skipped by counting their depth.
class SaveTextReader {
public:
    using Json = nlohmann::json;

    // The text and the position behind readUpTo are only referenced, so both must outlive the
    // reader.
    SaveTextReader(SaveData& data, std::string_view text, const char* const* readUpTo)
        : data_(data), text_(text), readUpTo_(readUpTo) {}

    const std::string& Error() const { return error_; }

    bool null() { return Scalar(SaveValue()); }
    bool boolean(bool value) { return Scalar(SaveValue(value)); }
    bool number_integer(Json::number_integer_t value) { return Scalar(SaveValue(std::int64_t{value})); }
    // The parser reports non-negative integers as unsigned, so 5 is stored here as a 64-bit signed
    // integer, while 9223372036854775808, one past INT64_MAX, becomes a double that keeps its
    // digits.
    bool number_unsigned(Json::number_unsigned_t value) {
        // Only integers past the 64-bit signed range arrive here; they are kept as doubles with their text.
        if (value <= static_cast<Json::number_unsigned_t>(INT64_MAX))
            return Scalar(SaveValue(static_cast<std::int64_t>(value)));
        return Scalar(SaveValue::ReadNumber(static_cast<double>(value), std::to_string(value)));
    }
    bool number_float(Json::number_float_t value, const Json::string_t& text) {
        return Scalar(SaveValue::ReadNumber(value, text));
    }
    bool string(Json::string_t& value) { return Scalar(SaveValue(std::move(value))); }
    bool binary(Json::binary_t&) { return Fail("the save text holds binary data"); }

    bool start_object(std::size_t) {
        // Everything inside an ignored member only changes the depth; levels_ and expect_ stay as
        // they were, ready for the next name after it.
        if (skipDepth_ > 0 || expect_ == Expect::Ignored)
            return Skip();
        switch (expect_) {
            case Expect::Document:
                levels_.push_back(Level::Top);
                return true;
            case Expect::EntityMap:
                levels_.push_back(Level::EntityMap);
                return true;
            case Expect::Record:
                // The record is shared between data_.entities and record_, so values that Scalar
                // sets later reach the stored record. Its raw text was cut by key() when the id
                // was reported.
                record_ = std::make_shared<SavedEntityData>();
                record_->textAsRead = Compacted(recordText_);
                data_.entities.Set(id_, record_);
                levels_.push_back(Level::Record);
                return true;
            case Expect::KeyMap:
                levels_.push_back(Level::KeyMap);
                return true;
            default:
                return Fail(ValuePlace() + " is an object, not a number, bool or text");
        }
    }
    bool end_object() {
        // Skipped objects were never pushed on levels_, so they must not pop it either.
        if (skipDepth_ > 0)
            return --skipDepth_, true;
        levels_.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        if (skipDepth_ > 0 || expect_ == Expect::Ignored)
            return Skip();
        if (expect_ == Expect::Value)
            return Fail(ValuePlace() + " is an array, not a number, bool or text");
        return Fail(ExpectedObject() + " is an array");
    }
    // Outside skipped parts start_array has already failed and stopped the parser, so an array
    // that ends here was counted by Skip.
    bool end_array() { return --skipDepth_, true; }

    // Sets expect_ for the value that follows. After a value expect_ is left stale, which is
    // harmless: inside an object the parser reports another name before the next value.
    bool key(Json::string_t& name) {
        if (skipDepth_ > 0)
            return true;
        switch (levels_.back()) {
            case Level::Top:
                expect_ = name == "entities" ? Expect::EntityMap : Expect::Ignored;
                if (expect_ == Expect::Ignored)
                    KeepForeignMember();
                break;
            case Level::EntityMap:
                id_ = std::move(name);
                expect_ = Expect::Record;
                // Must be taken now, while the parser stands just past the id; once it reads on,
                // the start of the value is lost.
                recordText_ = MemberValueText();
                break;
            case Level::Record:
                // Other members of a record are not stored one by one; they survive only in its
                // textAsRead.
                expect_ = name == "data" ? Expect::KeyMap : Expect::Ignored;
                break;
            case Level::KeyMap:
                key_ = std::move(name);
                expect_ = Expect::Value;
                break;
        }
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        std::string message = error.what();
        // Drop the library's "[json.exception.parse_error.101] " tag; the rest reads as a sentence.
        if (auto tagEnd = message.find("] ");
            message.starts_with("[json.exception") && tagEnd != std::string::npos)
            message.erase(0, tagEnd + 2);
        return Fail(message);
    }

private:
    // Level names the kinds of layout object that can be open; Expect says what the next value has
    // to be, with Ignored for members outside the layout.
    enum class Level { Top, EntityMap, Record, KeyMap };
    enum class Expect { Document, EntityMap, Record, KeyMap, Value, Ignored };

    // Takes numbers, bools, texts and null. A value position is checked before the null rule, so a
    // null inside "data" is stored as a null value, while "data":null leaves the record empty. A
    // null document is still an error.
    bool Scalar(SaveValue value) {
        if (skipDepth_ > 0 || expect_ == Expect::Ignored)
            return true;
        if (expect_ == Expect::Value) {
            record_->data.Set(key_, std::move(value));
            return true;
        }
        // A null map or record reads as a missing one.
        if (value.IsNull() && expect_ != Expect::Document)
            return true;
        return Fail(ExpectedObject() + " is not an object");
    }

    // Where the parser stands in the text: just past the name it reported last.
    std::size_t ReadUpTo() const { return static_cast<std::size_t>(*readUpTo_ - text_.data()); }

    // The text of the value of the member whose name was reported last, as written.
    std::string_view MemberValueText() const {
        // Passes the colon and the spaces around it. The value has not been parsed yet, so the cut
        // may hold malformed text; the parser then reports that itself.
        std::size_t at = ReadUpTo();
        while (at < text_.size() && (IsJsonSpace(text_[at]) || text_[at] == ':'))
            ++at;
        return text_.substr(at, ValueEnd(text_, at) - at);
    }

    // Cuts the name with its quotes and escapes, because WriteSaveText appends it without escaping
    // again. In {"v" : 2} the parser stands at 4, the name starts at 1, and the pair kept is "v"
    // and 2.
    void KeepForeignMember() {
        const std::size_t nameEnd = ReadUpTo();
        const std::size_t nameStart = StringStart(text_, nameEnd - 1);
        data_.foreignMembers.emplace_back(std::string(text_.substr(nameStart, nameEnd - nameStart)),
                                          Compacted(MemberValueText()));
    }

    bool Skip() {
        ++skipDepth_;
        return true;
    }

    std::string ExpectedObject() const {
        switch (expect_) {
            case Expect::Document:
                return "the save text";
            case Expect::EntityMap:
                return "\"entities\"";
            default:
                return "the record of entity \"" + id_ + "\"";
        }
    }
    std::string ValuePlace() const { return "the value of \"" + key_ + "\" in entity \"" + id_ + "\""; }

    // The false returned here travels back through the event method and makes sax_parse stop,
    // leaving the reason for ReadSaveText to throw.
    bool Fail(std::string message) {
        error_ = std::move(message);
        return false;
    }

    SaveData& data_;
    std::string_view text_;
    // Points at the caller's position variable rather than holding a copy, so it follows the
    // parser as it moves.
    const char* const* readUpTo_;
    std::string_view recordText_;
    // The layout objects open now, outermost first. A name arrives only inside an object, so
    // back() is valid in key().
    std::vector<Level> levels_;
    Expect expect_ = Expect::Document;
    // How many ignored objects and arrays are open; 0 means the events belong to the layout.
    std::size_t skipDepth_ = 0;
    std::string id_;
    std::string key_;
    std::shared_ptr<SavedEntityData> record_;
    std::string error_;
};

}  // namespace

std::string WriteSaveText(const SaveData& data) {
    std::string out;
    out.reserve(64 + data.entities.size() * 128);
    out += "{\"entities\":{";
    bool firstEntity = true;
    for (const auto& [id, record] : data.entities) {
        if (!firstEntity)
            out += ',';
        firstEntity = false;
        AppendString(out, id);
        out += ':';
        AppendRecord(out, record.get());
    }
    out += '}';
    // Foreign members are already JSON text and go in as they are. They follow "entities" wherever
    // they stood before: {"v":2,"entities":{}} is written back as {"entities":{},"v":2}.
    for (const auto& [name, value] : data.foreignMembers)
        out.append(",").append(name).append(":").append(value);
    out += '}';
    return out;
}

// The data is filled while parsing, so after a SaveTextError it may hold the entities read before
// the failure; a caller should not use it then.
void ReadSaveText(std::string_view text, SaveData& data) {
    const char* readUpTo = text.data();
    SaveTextReader reader(data, text, &readUpTo);
    TrackedIterator begin(text.data(), &readUpTo), end(text.data() + text.size(), &readUpTo);
    if (!nlohmann::json::sax_parse(begin, end, &reader))
        throw SaveTextError(reader.Error());
}

}  // namespace IdleFramework
