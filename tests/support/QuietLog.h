#pragma once

#include <filesystem>

#include "platform/log/Log.h"

// Keeps log lines off standard error while it lives (tests that expect noise), and with a file also
// writes them there. Leaving the scope puts everything back, also when an assertion returns early;
// nested ones restore only when the outermost ends.
class QuietLog {
public:
    QuietLog() {
        if (depth_++ == 0)
            platform::SetLogToStandardError(false);
    }
    explicit QuietLog(const std::filesystem::path& logFile) : QuietLog() {
        platform::SetLogFile(logFile);
        toFile_ = true;
    }
    ~QuietLog() {
        if (toFile_)
            platform::SetLogFile({});
        if (--depth_ == 0)
            platform::SetLogToStandardError(true);
    }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

private:
    static inline int depth_ = 0;
    bool toFile_ = false;
};
