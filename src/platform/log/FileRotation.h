#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace platform {

// Files the game appends to for ever (log.txt, analytics.jsonl) are cut at this size: the full file
// becomes the previous one, replacing the older previous file, and a new file starts.
inline constexpr std::uintmax_t kRotationBytes = 1024 * 1024;

// The name the full file moves to: "log.txt" → "log.1.txt", "analytics.jsonl" → "analytics.1.jsonl".
std::filesystem::path PreviousFileName(const std::filesystem::path& file);

// Moves the file to its previous name once it holds kRotationBytes or more; true when it did. A full file
// that could not be moved (the previous name a folder, say) puts the reason into *failure when given.
bool RotateWhenFull(const std::filesystem::path& file, std::string* failure = nullptr);

}  // namespace platform
