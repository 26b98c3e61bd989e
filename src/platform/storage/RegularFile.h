#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

namespace platform {

// Outcome of reading a whole file. A missing file is not an error but is told apart from one.
struct ReadResult {
    std::optional<std::string> text;
    bool missing = false;
    std::string error;      // set when the file is there but could not be read, or the name was refused
    bool tooLarge = false;  // the file is there but larger than the reader allows

    explicit operator bool() const { return text.has_value(); }
};

inline constexpr std::size_t kNoSizeLimit = std::numeric_limits<std::size_t>::max();

// Reads a whole file, which must be a regular file: a folder, a FIFO, a device such as /dev/zero or a
// socket is refused at once, without blocking, and so is a file of more than maxBytes. The error gives
// the reason alone ("it is a folder"); the caller names the file.
// The system's words for an errno value ("No space left on device").
std::string ErrnoText(int error);

ReadResult ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes = kNoSizeLimit);

}  // namespace platform
