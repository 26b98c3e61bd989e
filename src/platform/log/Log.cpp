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
    // After a rotation that failed the next try waits for another rotation's worth of lines.
    std::uintmax_t rotateAt = kRotationBytes;
    bool toStandardError = true;
    // Each trouble with the file is told on standard error once, not at every line.
    bool writeFailureTold = false;
    bool rotationFailureTold = false;

    void Open() {
        file.clear();
        file.open(path, std::ios::app);
        std::error_code error;
        bytes = std::filesystem::file_size(path, error);
        if (error)
            bytes = 0;
    }
    // A line the file did not take closes it; the next line opens it again, so a disk that was full
    // for a moment loses only the lines of that moment.
    void Write(std::string_view message) {
        if (!file.is_open())
            Open();
        if (!file.is_open())
            return;
        file << message << '\n';
        file.flush();
        if (!file) {
            file.close();
            TellOnce(writeFailureTold,
                     "Log: could not write " + path.string() + "; trying again with the next line");
            return;
        }
        writeFailureTold = false;
        bytes += message.size() + 1;
        RotateWhenFull();
    }
    // A game left running for days keeps its log within two files of bounded size.
    void RotateWhenFull() {
        if (bytes < rotateAt)
            return;
        file.close();
        std::string failure;
        const bool rotated = platform::RotateWhenFull(path, &failure);
        if (!rotated && !failure.empty())
            TellOnce(rotationFailureTold, "Log: " + failure + "; the log grows past its limit");
        Open();
        rotateAt = rotated ? kRotationBytes : bytes + kRotationBytes;
    }
    void TellOnce(bool& told, const std::string& message) {
        if (told)
            return;
        told = true;
        std::cerr << message << '\n';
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
    if (!sinks.path.empty())
        sinks.Write(message);
}

void SetLogFile(const std::filesystem::path& path) {
    LogSinks& sinks = Sinks();
    std::lock_guard lock(sinks.mutex);
    if (sinks.file.is_open())
        sinks.file.close();
    sinks.path = path;
    sinks.writeFailureTold = false;
    sinks.rotationFailureTold = false;
    sinks.rotateAt = kRotationBytes;
    if (!path.empty())
        sinks.Open();
}

void SetLogToStandardError(bool enabled) {
    LogSinks& sinks = Sinks();
    std::lock_guard lock(sinks.mutex);
    sinks.toStandardError = enabled;
}

}  // namespace platform
