#include "platform/log/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>

namespace platform {

namespace {

struct LogSinks {
    std::mutex mutex;
    std::ofstream file;
    bool toStandardError = true;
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
    }
}

void SetLogFile(const std::filesystem::path& path) {
    LogSinks& sinks = Sinks();
    std::lock_guard lock(sinks.mutex);
    if (sinks.file.is_open())
        sinks.file.close();
    if (!path.empty())
        sinks.file.open(path, std::ios::app);
}

void SetLogToStandardError(bool enabled) {
    LogSinks& sinks = Sinks();
    std::lock_guard lock(sinks.mutex);
    sinks.toStandardError = enabled;
}

}  // namespace platform
