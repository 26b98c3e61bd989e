/*
 * Turns a Replay into a file and back: two text lines, then a binary body. WriteReplay builds the
 * header as JSON and takes the body from EncodeEvents; ReadReplay checks the size, the format line
 * and the header in that order, then hands the rest to DecodeEvents. The two codecs mirror each
 * other field for field, through PutVarint and PutFloat on one side and Reader on the other, so a
 * change to one needs the same change in the other. The reason for a refusal travels in error, and
 * ReadReplay puts the file's name before it.
 */
#include "replay/ReplayFile.h"

#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/input/Key.h"

namespace app {

namespace {

using platform::InputEvent;

constexpr std::string_view kEndMark = "end";
// A file this large is no replay of ours (a day of play is a few tens of megabytes).
constexpr std::uintmax_t kLargestReplay = 512u * 1024u * 1024u;

// Seven bits to a byte, lowest first, with the top bit set while more follow: 300 goes out as 0xac
// 0x02. Values below 128 take one byte.
void PutVarint(std::string& out, uint64_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<char>((value & 0x7f) | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<char>(value));
}

// Floats go bit for bit: a replay must give the game exactly the positions it read.
void PutFloat(std::string& out, float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    // Shifting fixes the order at lowest byte first, whatever the machine's own byte order.
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((bits >> shift) & 0xff));
}

// Walks the bytes once, front to back. at_ never passes the end, which the subtraction in Float
// relies on. It holds only a reference, so the string must outlive the reader.
class Reader {
public:
    explicit Reader(const std::string& bytes) : bytes_(bytes) {}
    bool Varint(uint64_t& value) {
        value = 0;
        // Ten bytes at most, with shifts 0 to 63; a tenth byte that still announces another is
        // refused.
        for (int shift = 0; shift < 64; shift += 7) {
            if (at_ >= bytes_.size())
                return false;
            const auto byte = static_cast<unsigned char>(bytes_[at_++]);
            value |= static_cast<uint64_t>(byte & 0x7f) << shift;
            if (!(byte & 0x80))
                return true;
        }
        return false;
    }
    bool Float(float& value) {
        if (bytes_.size() - at_ < 4)
            return false;
        uint32_t bits = 0;
        for (int i = 0; i < 4; ++i)
            bits |= static_cast<uint32_t>(static_cast<unsigned char>(bytes_[at_++])) << (8 * i);
        std::memcpy(&value, &bits, sizeof value);
        return true;
    }
    bool Byte(unsigned char& value) {
        if (at_ >= bytes_.size())
            return false;
        value = static_cast<unsigned char>(bytes_[at_++]);
        return true;
    }
    std::string_view Rest() const { return std::string_view(bytes_).substr(at_); }

private:
    const std::string& bytes_;
    size_t at_ = 0;
};

bool HasPosition(InputEvent::Type type) {
    return type == InputEvent::Type::PointerDown || type == InputEvent::Type::PointerUp ||
           type == InputEvent::Type::PointerMove || type == InputEvent::Type::StickMove;
}

bool HasKey(InputEvent::Type type) {
    return type == InputEvent::Type::KeyDown || type == InputEvent::Type::KeyUp;
}

std::string TextOf(const nlohmann::json& header, const char* key) {
    const auto found = header.find(key);
    return found != header.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// The first number that is no event type. DecodeEvents refuses it and those above, so a type
// declared after StickMove has to take its place here, and must still fit in four bits.
constexpr int kTypes = static_cast<int>(InputEvent::Type::StickMove) + 1;

}  // namespace

// Each step with events: the steps since the last such step, the count of its events, then per event
// its type and pointer button in one byte, with the position (two floats) or the key after it. A zero
// step gap opens the end mark, which holds the number of steps the run took.
std::string EncodeEvents(const platform::InputRecording& input) {
    std::string out;
    uint64_t lastFrame = 0;
    for (size_t i = 0; i < input.entries.size();) {
        const uint64_t frame = input.entries[i].frame;
        // Entries of one step must lie next to each other, with the steps rising from at least 1,
        // because a gap of 0 reads as the end mark. Steps 5, 5 and 8 become gap 5 with two events,
        // then gap 3 with one.
        size_t end = i;
        while (end < input.entries.size() && input.entries[end].frame == frame)
            ++end;
        PutVarint(out, frame - lastFrame);
        PutVarint(out, end - i);
        for (; i < end; ++i) {
            const InputEvent& event = input.entries[i].event;
            // The type takes the low four bits and the button the high four, so buttons run from 0
            // to 15: type 1 with button 2 gives 0x21.
            out.push_back(static_cast<char>(static_cast<int>(event.type) | ((event.button & 0x0f) << 4)));
            if (HasPosition(event.type)) {
                PutFloat(out, event.position.x);
                PutFloat(out, event.position.y);
            } else if (HasKey(event.type)) {
                PutVarint(out, static_cast<uint64_t>(event.key));
            }
        }
        lastFrame = frame;
    }
    PutVarint(out, 0);
    PutVarint(out, input.frames);
    out += kEndMark;
    return out;
}

bool DecodeEvents(const std::string& bytes, platform::InputRecording& input, std::string& error) {
    Reader reader(bytes);
    // Whatever the caller had in input is dropped. After a failure it holds the events decoded so
    // far, so it means something only when the result is true.
    input = {};
    uint64_t frame = 0;
    const auto cut = [&error] {
        error = "it is cut off (the recording did not finish writing)";
        return false;
    };
    for (;;) {
        uint64_t gap = 0;
        if (!reader.Varint(gap))
            return cut();
        if (gap == 0)
            break;
        frame += gap;
        uint64_t count = 0;
        if (!reader.Varint(count))
            return cut();
        // The count only bounds the loop and reserves no memory: one that is too large runs out of
        // bytes or meets a bad event.
        for (uint64_t n = 0; n < count; ++n) {
            unsigned char head = 0;
            if (!reader.Byte(head))
                return cut();
            InputEvent event;
            if ((head & 0x0f) >= kTypes) {
                error = "it holds an input event of an unknown kind";
                return false;
            }
            event.type = static_cast<InputEvent::Type>(head & 0x0f);
            event.button = head >> 4;
            if (HasPosition(event.type) &&
                !(reader.Float(event.position.x) && reader.Float(event.position.y)))
                return cut();
            uint64_t key = 0;
            if (HasKey(event.type)) {
                if (!reader.Varint(key))
                    return cut();
                // Checked before the cast, so a decoded key event holds a number below Key::Count.
                if (key >= static_cast<uint64_t>(platform::Key::Count)) {
                    error = "it holds a key the game does not know";
                    return false;
                }
                event.key = static_cast<platform::Key>(key);
            }
            input.entries.push_back({frame, event});
        }
    }
    // The rest must equal the mark exactly, so extra bytes after it fail just as missing ones do.
    if (!reader.Varint(input.frames) || reader.Rest() != kEndMark)
        return cut();
    // By now frame is the last step with events. The run may go on past it but cannot have ended
    // before it.
    if (input.frames < frame) {
        error = "it has events after its last step";
        return false;
    }
    return true;
}

bool WriteReplay(const Replay& replay, const std::filesystem::path& file, std::string& error) {
    nlohmann::ordered_json header;
    header["build"] = replay.build;
    header["seed"] = replay.seed;
    header["scene"] = replay.scene;
    header["screen"] = {replay.screenWidth, replay.screenHeight};
    header["start_files"] = replay.startFiles;
    if (!replay.log.empty())
        header["log"] = replay.log;
    if (!replay.analytics.empty())
        header["analytics"] = replay.analytics;
    // Placed beside the target, so the rename stays within one folder and an older replay of that
    // name stays whole until the new one is written.
    const std::filesystem::path partial = file.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        // An indent of -1 keeps the header on one line, with line ends inside the texts escaped,
        // as the getline in ReadReplay needs. The replace handler swaps invalid UTF-8 for a
        // replacement character where dump would otherwise throw.
        out << kReplayFormatLine << '\n'
            << header.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n'
            << EncodeEvents(replay.input);
        out.close();
        if (out.fail()) {
            error = "could not write " + partial.string() + ": " + std::strerror(errno);
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            return false;
        }
    }
    std::error_code renamed;
    std::filesystem::rename(partial, file, renamed);
    if (renamed) {
        error = "could not write " + file.string() + ": " + renamed.message();
        return false;
    }
    return true;
}

std::optional<Replay> ReadReplay(const std::filesystem::path& file, std::string& error) {
    const auto fail = [&](const std::string& why) {
        error = file.string() + " cannot be replayed: " + why;
        return std::nullopt;
    };
    std::error_code sized;
    // The whole body is read into memory further down, so the size is checked before anything is
    // opened.
    const std::uintmax_t size = std::filesystem::file_size(file, sized);
    if (sized)
        return fail(sized.message());
    if (size > kLargestReplay)
        return fail("it is far larger than any replay");
    std::ifstream in(file, std::ios::binary);
    std::string formatLine, headerLine;
    if (!in)
        return fail("it cannot be read");
    if (!std::getline(in, formatLine))
        return fail("it is empty, not a replay of this game");
    if (formatLine != kReplayFormatLine)
        return fail("it is not a replay of this game (its first line is not \"" +
                    std::string(kReplayFormatLine) + "\")");
    // A header line without its line end was cut off in the middle.
    if (!std::getline(in, headerLine) || in.eof())
        return fail("it is cut off (the recording did not finish writing)");
    // Parsing without exceptions gives a discarded value for bad JSON, and that is no object. A
    // missing key becomes null and fails its type test, so the lookups by key below find what they
    // ask for.
    const nlohmann::json header = nlohmann::json::parse(headerLine, nullptr, false);
    if (!header.is_object() || !header.value("build", nlohmann::json()).is_string() ||
        !header.value("seed", nlohmann::json()).is_number_unsigned() ||
        !header.value("scene", nlohmann::json()).is_string())
        return fail("its header is damaged");
    Replay replay;
    replay.build = header["build"];
    replay.seed = header["seed"];
    replay.scene = header["scene"];
    // The screen is optional: with anything but two integers the size stays 0 by 0.
    const nlohmann::json& screen = header.value("screen", nlohmann::json::array());
    if (screen.is_array() && screen.size() == 2 && screen[0].is_number_integer() &&
        screen[1].is_number_integer()) {
        replay.screenWidth = screen[0];
        replay.screenHeight = screen[1];
    }
    if (const auto files = header.find("start_files"); files != header.end() && files->is_object()) {
        for (const auto& [name, text] : files->items()) {
            // Only plain names: a replay must not place files outside the data folder.
            const std::filesystem::path path(name);
            // "saves/a.json" has the filename "a.json", which differs from the path. The dot test
            // is what stops "..", since that is its own filename.
            if (!text.is_string() || path.filename() != path || name.empty() || name[0] == '.')
                return fail("it names a starting file that is no plain file name: " + name);
            replay.startFiles[name] = text.get<std::string>();
        }
    }
    replay.log = TextOf(header, "log");
    replay.analytics = TextOf(header, "analytics");
    std::stringstream body;
    body << in.rdbuf();
    std::string why;
    if (!DecodeEvents(body.str(), replay.input, why))
        return fail(why);
    return replay;
}

}  // namespace app
