/*
 * Appends analytics events as JSON lines to a file in the storage folder. The publisher and second
 * SDK classes hold no event data: they pass their arguments to RecordAnalyticsEvent, which builds
 * the line, stamps it with the current UTC time and writes it. One mutex covers the file, so
 * threads may record at the same time.
 */
#include "platform/analytics/AnalyticsLog.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>

#include "platform/log/FileRotation.h"
#include "platform/log/Log.h"
#include "platform/storage/Storage.h"

namespace platform {

namespace {

std::mutex fileMutex;
std::atomic<bool> secondInitialized{false};

std::string StatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    // Reached only for a number cast to the enum that matches no enumerator.
    return "Unknown";
}

}  // namespace

// Seconds 0 with millis 5 gives "1970-01-01T00:00:00.005Z". gmtime_r fails when the year does not
// fit its int field, and the text is then "unknown".
std::string UtcTimeText(std::int64_t secondsSinceEpoch, int millis) {
    const auto seconds = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm utc{};
    if (!gmtime_r(&seconds, &utc))
        return "unknown";
    char text[80];
    // tm_year counts from 1900 and tm_mon from 0. The long long constant keeps the sum from
    // overflowing int for very late years.
    std::snprintf(text, sizeof text, "%04lld-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900LL,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
    return text;
}

std::string UtcTimeTextNow() {
    // The real-time clock in seconds and nanoseconds: no 64-bit nanosecond count to wrap past 2262, and
    // the nanoseconds are never negative, also before 1970.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // 250,000,000 ns become 250 ms. A quarter second before 1970 is second -1 plus 750 ms, so it
    // reads 23:59:59.750.
    return UtcTimeText(now.tv_sec, static_cast<int>(now.tv_nsec / 1'000'000));
}

void RecordAnalyticsEvent(std::string_view sdk, std::string_view kind, std::string_view name,
                          std::optional<float> value, std::optional<ProgressionStatus> status) {
    if (!Storage::HasCurrent())
        return;
    const Storage& storage = Storage::Current();
    const auto path = storage.PathOf(kAnalyticsFileName);
    if (!path || !storage.EnsureFolder())
        return;
    nlohmann::ordered_json line;
    line["sdk"] = sdk;
    line["kind"] = kind;
    line["name"] = name;
    // Absent values are written as null, so each line has the same six keys. A float is widened to
    // double, so 0.1f appears as 0.10000000149011612.
    line["value"] = value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
    line["status"] = status ? nlohmann::ordered_json(StatusName(*status)) : nlohmann::ordered_json(nullptr);
    line["time"] = UtcTimeTextNow();
    // Held over both rotation and append, so no other thread here can write between the size check
    // and this line.
    std::lock_guard lock(fileMutex);
    RotateWhenFull(*path);
    std::ofstream file(*path, std::ios::app | std::ios::binary);
    file << line.dump() << '\n';
    // Flushing here brings out a failed open or write while it can still be logged; the event
    // itself is then lost.
    if (!file.flush())
        Log("Analytics: cannot append to " + path->string());
}

PublisherAnalytics& PublisherAnalytics::Instance() {
    static PublisherAnalytics instance;
    return instance;
}

void PublisherAnalytics::NewDesignEvent(std::string_view eventName, float value) {
    RecordAnalyticsEvent("publisher", "design", eventName, value, std::nullopt);
}

void PublisherAnalytics::NewProgressionEvent(ProgressionStatus status, std::string_view progression,
                                             int score) {
    // The score travels as a float, which is exact for whole numbers up to 16,777,216.
    RecordAnalyticsEvent("publisher", "progression", progression, static_cast<float>(score), status);
}

void SecondAnalytics::Initialize() {
    secondInitialized = true;
}

bool SecondAnalytics::IsInitialized() {
    return secondInitialized;
}

void SecondAnalytics::DesignEvent(std::string_view eventName) {
    RecordAnalyticsEvent("second", "design", eventName, std::nullopt, std::nullopt);
}

}  // namespace platform
