/*
 * Reads, writes, renames and deletes files by name through the current storage, turning its result
 * objects into exceptions. Each operation gets the storage from DataFolder, so a missing one
 * surfaces as a FileError like other failures. Saving and moving can pick a free name by counting
 * up through ProgressiveName, and they return the name actually used, which callers need in order
 * to find the file again.
 */
#include "persistence/FileUtils.h"

#include <cstdio>

#include "platform/storage/Storage.h"

namespace IdleFramework {

namespace {

platform::Storage& DataFolder() {
    if (!platform::Storage::HasCurrent())
        throw FileError("no data folder is set up");
    return platform::Storage::Current();
}

std::string ReadOrThrow(std::string_view fileName) {
    platform::ReadResult read = DataFolder().Read(fileName);
    if (read)
        return std::move(*read.text);
    if (read.missing)
        throw FileError(std::string(fileName) + " does not exist");
    throw FileError(std::string(fileName) + ": " + read.error);
}

}  // namespace

std::filesystem::path FileUtils::GetLocalFilePath(std::string_view fileName) {
    std::string error;
    auto path = DataFolder().PathOf(fileName, &error);
    if (!path)
        throw FileError(error);
    return *path;
}

bool FileUtils::FileExists(std::string_view fileName) {
    return DataFolder().Exists(fileName);
}

// A file that was not there is no failure: the result is false, and only a removal that went wrong
// throws.
bool FileUtils::DeleteFile(std::string_view fileName) {
    platform::RemoveResult removal = DataFolder().Remove(fileName);
    if (!removal.ok)
        throw FileError(std::string(fileName) + ": " + removal.error);
    return removal.removed;
}

std::string FileUtils::SaveToFile(std::string_view fileName, std::string_view content,
                                  bool progressiveFilename) {
    auto bytes = reinterpret_cast<const std::uint8_t*>(content.data());
    return SaveToFile(fileName, std::span<const std::uint8_t>(bytes, content.size()), progressiveFilename);
}

std::string FileUtils::SaveToFile(std::string_view fileName, std::span<const std::uint8_t> content,
                                  bool progressiveFilename) {
    platform::Storage& folder = DataFolder();
    std::string name(fileName);
    // The plain name is tried first, then counters from 0: with a.json and a0000.json taken, the
    // result is a0001.json.
    for (int counter = 0; progressiveFilename && folder.Exists(name); ++counter) {
        // Built from the original fileName, not from the last attempt, so counters do not pile up
        // in the name.
        name = ProgressiveName(fileName, counter);
    }
    std::string_view text(reinterpret_cast<const char*>(content.data()), content.size());
    platform::WriteResult written = folder.WriteAtomic(name, text);
    if (!written)
        throw FileError(name + ": " + written.error);
    return name;
}

// Unlike LoadFile, a missing file throws here, so an empty result means an empty file.
std::vector<std::uint8_t> FileUtils::OpenFile(std::string_view fileName) {
    std::string text = ReadOrThrow(fileName);
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::string FileUtils::LoadFile(std::string_view fileName, std::size_t maxBytes) {
    // Only a missing name reads as empty: a folder or a FIFO in its place is an error, not a fresh start.
    platform::ReadResult read = DataFolder().Read(fileName, maxBytes);
    if (read.missing)
        return std::string();
    // Tested ahead of the general failure, so callers can tell an oversized file from other errors
    // by the exception's type.
    if (read.tooLarge)
        throw FileTooLargeError(std::string(fileName) + ": " + read.error);
    if (!read)
        throw FileError(std::string(fileName) + ": " + read.error);
    return std::move(*read.text);
}

std::string FileUtils::MoveToFreeName(std::string_view fileName, std::string_view newName) {
    platform::Storage& folder = DataFolder();
    std::string name(newName);
    for (int counter = 0; folder.Exists(name); ++counter)
        name = ProgressiveName(newName, counter);
    if (platform::WriteResult moved = folder.Rename(fileName, name); !moved)
        throw FileError(std::string(fileName) + ": " + moved.error);
    return name;
}

std::string FileUtils::ProgressiveName(std::string_view fileName, int counter) {
    char digits[16];
    // Four digits is a minimum width: 7 gives 0007 and 10000 gives five digits. The buffer holds
    // any 32-bit int.
    std::snprintf(digits, sizeof digits, "%04d", counter);
    std::size_t nameStart = fileName.find_last_of('/');
    nameStart = nameStart == std::string_view::npos ? 0 : nameStart + 1;
    std::size_t dot = fileName.find_last_of('.');
    // A dot in a folder's name is not an extension: v1.2/data becomes v1.2/data0000. A leading dot
    // in the file's own name does count, so .save becomes 0000.save.
    if (dot == std::string_view::npos || dot < nameStart)
        return std::string(fileName) + digits;
    return std::string(fileName.substr(0, dot)) + digits + std::string(fileName.substr(dot));
}

}  // namespace IdleFramework
