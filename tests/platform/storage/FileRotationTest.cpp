#include "platform/log/FileRotation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/analytics/AnalyticsLog.h"
#include "platform/log/Log.h"
#include "platform/storage/Storage.h"
#include "support/TempDataFolder.h"

// Files the game appends to all the time stay within two files of about 1 MB each, however long it runs.
TEST(FileRotation, LogAndAnalyticsKeepOneFullPreviousFileAndAFreshOne) {
    const std::string filler(900, 'x');
    const struct {
        const char* file;
        std::function<void(const std::string&)> append;
    } cases[] = {
        {"log.txt", [](const std::string& line) { platform::Log(line); }},
        {"analytics.jsonl",
         [](const std::string& line) {
             platform::RecordAnalyticsEvent("publisher", "design", line, 1.0f, std::nullopt);
         }},
    };
    for (const auto& c : cases) {
        TempDataFolder folder;
        platform::Storage storage(folder.Path());
        platform::SetLogToStandardError(false);
        platform::SetLogFile(folder.Path() / "log.txt");
        // About 2.7 MB: the file fills twice over.
        for (int i = 0; i < 3000; ++i)
            c.append(std::to_string(i) + " " + filler);
        c.append("the last line");
        platform::SetLogFile({});
        platform::SetLogToStandardError(true);

        const std::filesystem::path current = folder.Path() / c.file;
        const std::filesystem::path previous = platform::PreviousFileName(current);
        EXPECT_LT(std::filesystem::file_size(current), platform::kRotationBytes) << c.file;
        EXPECT_GE(std::filesystem::file_size(previous), platform::kRotationBytes) << c.file;
        EXPECT_LT(std::filesystem::file_size(previous), platform::kRotationBytes + 2000) << c.file;
        EXPECT_NE(folder.Read(c.file).find("the last line"), std::string::npos) << c.file;
        int files = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            ++files;
        // Only the two files (and, beside the analytics, the log), never a third generation.
        EXPECT_EQ(files, c.file == std::string("log.txt") ? 2 : 3) << c.file;
    }
    EXPECT_EQ(platform::PreviousFileName("a/log.txt"), std::filesystem::path("a/log.1.txt"));
}
