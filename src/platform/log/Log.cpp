/*
 * Writes each message to the enabled outputs and flushes at once, so lines are not left in a
 * buffer if the program dies. One set of sinks serves the whole process, and the functions here
 * take its mutex before touching it.
 */
#include "platform/log/Log.h"

#include "platform/log/FileRotation.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>

namespace platform {

namespace {

struct LogSinks {
    std::mutex mutex;
    std::ofstream file;
    std::filesystem::path path;
    std::uintmax_t bytes = 0;  // in the file so far
    bool toStandardError = true;

    void Open() {
        file.open(path, std::ios::app);
        std::error_code error;
        // Appending continues an existing file, so its earlier content counts towards the limit.
        bytes = std::filesystem::file_size(path, error);
        if (error)
            bytes = 0;
    }
    // A game left running for days keeps its log within two files of bounded size.
    void RotateWhenFull() {
        if (bytes < kRotationBytes)
            return;
        // Closed first because Windows refuses to rename an open file. If the rename fails, Open
        // carries on in the same file and the next line tries again.
        file.close();
        platform::RotateWhenFull(path);
        Open();
    }
};

LogSinks& Sinks() {
    static LogSinks sinks;
    return sinks;
}

}  // namespace

void Log(std::string_view message) {
    LogSinks& sinks = Sinks();
    std::lock_guard lock(sinks.mutex);
    if (sinks.toStandardError) {
        std::cerr << message << '\n';
        std::cerr.flush();
    }
    if (sinks.file.is_open()) {
        sinks.file << message << '\n';
        sinks.file.flush();
        // The extra one is the newline.
        sinks.bytes += message.size() + 1;
        sinks.RotateWhenFull();
    }
}

void SetLogFile(const std::filesystem::path& path) {
    LogSinks& sinks = Sinks();
    std::lock_guard lock(sinks.mutex);
    if (sinks.file.is_open())
        sinks.file.close();
    sinks.path = path;
    if (!path.empty())
        sinks.Open();
}

void SetLogToStandardError(bool enabled) {
    LogSinks& sinks = Sinks();
    std::lock_guard lock(sinks.mutex);
    sinks.toStandardError = enabled;
}

}  // namespace platform
