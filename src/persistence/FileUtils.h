#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace IdleFramework {

// A file of the data folder that could not be read, written or deleted, or a refused name.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file that is there but larger than its reader takes.
class FileTooLargeError : public FileError {
public:
    using FileError::FileError;
};

// Files in the persistent data folder; every name is relative to it. Writes replace the old file
// atomically, so a crash leaves either the old or the new content. Failures throw FileError.
struct FileUtils {
    static std::filesystem::path GetLocalFilePath(std::string_view fileName);
    static bool FileExists(std::string_view fileName);
    // True when a file was there and is gone now, false when there was none.
    static bool DeleteFile(std::string_view fileName);

    // Without progressiveFilename the file is replaced. With it nothing is overwritten: a taken name
    // gets a four-digit counter before its last extension (a.b.json → a.b0000.json, a.b0001.json …).
    // Returns the name written.
    static std::string SaveToFile(std::string_view fileName, std::string_view content,
                                  bool progressiveFilename = false);
    static std::string SaveToFile(std::string_view fileName, std::span<const std::uint8_t> content,
                                  bool progressiveFilename = false);

    static std::vector<std::uint8_t> OpenFile(std::string_view fileName);
    // The file's text, or the empty text when there is no such file. A file larger than maxBytes throws
    // FileTooLargeError.
    static std::string LoadFile(std::string_view fileName, std::size_t maxBytes = SIZE_MAX);
    // Moves a file to a name not taken yet (the counter of SaveToFile) and returns that name.
    static std::string MoveToFreeName(std::string_view fileName, std::string_view newName);

    // The name with the counter inserted before its last extension (no extension: at the end).
    static std::string ProgressiveName(std::string_view fileName, int counter);
};

}  // namespace IdleFramework
