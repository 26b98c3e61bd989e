#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class ProgressionStatus { Start = 1, Complete = 2, Fail = 3 };

// Our stand-in for the analytics SDKs: every event becomes one JSON line in analytics.jsonl in the data
// folder, {"sdk", "kind": "design" | "progression", "name", "value", "status", "time"}, so a player or
// developer can read what would have been sent. With no data folder the events are dropped.
void RecordAnalyticsEvent(std::string_view sdk, std::string_view kind, std::string_view name,
                          std::optional<float> value, std::optional<ProgressionStatus> status);

inline constexpr std::string_view kAnalyticsFileName = "analytics.jsonl";

// The time of an event: UTC to the millisecond, "2025-03-01T12:00:00.250Z", for any date the clock can
// be set to (before 1970 or past 2262 as well).
std::string UtcTimeText(std::int64_t secondsSinceEpoch, int millis);
std::string UtcTimeTextNow();

// The publisher's SDK: design events with a value and progression events, each sent at once.
class PublisherAnalytics {
public:
    static PublisherAnalytics& Instance();
    void NewDesignEvent(std::string_view eventName, float value);
    void NewProgressionEvent(ProgressionStatus status, std::string_view progression, int score);
};

// The second SDK: initialisation and design events without a value.
class SecondAnalytics {
public:
    static void Initialize();
    static bool IsInitialized();
    static void DesignEvent(std::string_view eventName);
};

}  // namespace platform
