#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A local date and time as the analytics counters store it: the 64-bit binary form whose bit 63 marks a
// local time and whose bits 0–61 hold the UTC time in 100-nanosecond ticks since 0001-01-01 00:00.
struct SessionDate {
    int64_t utcTicks = 0;

    static constexpr int64_t kTicksPerSecond = 10'000'000;
    // Ticks from 0001-01-01 to 1970-01-01.
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
    // 9999-12-31 23:59:59.9999999
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

    static SessionDate Now();
    // Wall-clock ticks in the local time zone at that moment.
    int64_t LocalTicks() const;

    int64_t ToBinary() const;
    // Reads any of the three kinds of the binary form (local, UTC, unspecified); nothing for values
    // outside the calendar.
    static std::optional<SessionDate> FromBinary(int64_t binary);

    // The signed decimal text stored under "lastSessionDate", and back; nothing for unreadable text.
    std::string ToText() const { return std::to_string(ToBinary()); }
    static std::optional<SessionDate> FromText(std::string_view text);

    // (later − earlier) in seconds, as local wall-clock times.
    static double SecondsBetween(const SessionDate& earlier, const SessionDate& later);
};
