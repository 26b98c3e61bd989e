#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

// Writes one plain message line to standard error and, once a log file is set, to that file.
// Callable from any thread.
void Log(std::string_view message);

// Appends later lines to this file as well (the data folder's log.txt); an empty path stops that.
void SetLogFile(const std::filesystem::path& path);

// Keeps lines off standard error (tests and benchmarks that expect noise); the file still gets them.
void SetLogToStandardError(bool enabled);

}  // namespace platform
