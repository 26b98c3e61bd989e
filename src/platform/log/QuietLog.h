#pragma once

#include <filesystem>

#include "platform/log/Log.h"

namespace platform {

// Keeps log lines off standard error while it lives (a tool's own output, tests that expect noise);
// the log file, if any, still gets them, and with a file of its own it also writes them there.
// Leaving the scope puts everything back, also on an early return; nested ones restore only when the
// outermost ends. For the main thread.
class QuietLog {
public:
    QuietLog() {
        if (depth_++ == 0)
            SetLogToStandardError(false);
    }
    explicit QuietLog(const std::filesystem::path& logFile) : QuietLog() {
        SetLogFile(logFile);
        toFile_ = true;
    }
    ~QuietLog() {
        if (toFile_)
            SetLogFile({});
        if (--depth_ == 0)
            SetLogToStandardError(true);
    }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

private:
    static inline int depth_ = 0;
    bool toFile_ = false;
};

}  // namespace platform
