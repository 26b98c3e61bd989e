/*
 * Caps a growing file by renaming it once full, keeping one older copy beside it.
 */
#include "platform/log/FileRotation.h"

#include <system_error>

namespace platform {

std::filesystem::path PreviousFileName(const std::filesystem::path& file) {
    std::filesystem::path previous = file;
    // Only the last extension is split off: "a.tar.gz" becomes "a.tar.1.gz".
    previous.replace_filename(file.stem().string() + ".1" + file.extension().string());
    return previous;
}

bool RotateWhenFull(const std::filesystem::path& file, std::string* failure) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // An unreadable size, as for a missing file, also ends here, leaving *failure untouched.
    if (error || size < kRotationBytes)
        return false;
    const std::filesystem::path previous = PreviousFileName(file);
    std::filesystem::rename(file, previous, error);
    if (error && failure)
        *failure = "could not move " + file.string() + " to " + previous.string() + ": " + error.message();
    return !error;
}

}  // namespace platform
