/*
 * Converts moments between the system clock, the tagged 64-bit form and its decimal text, and
 * measures the gap between two of them. Values are held as UTC ticks throughout; the time zone
 * enters when local ticks are needed or an untagged value is read. Both reading functions return
 * nothing for bad input, so callers must handle an empty result.
 */
#include "analytics/SessionDate.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <ctime>

namespace {

constexpr uint64_t kLocalFlag = 0x8000'0000'0000'0000ull;
constexpr uint64_t kUtcFlag = 0x4000'0000'0000'0000ull;
constexpr uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFull;

// The offset is the one in force at that moment, daylight saving included: two hours ahead of UTC
// gives 7200. A failed conversion counts as UTC.
int64_t UtcOffsetSeconds(int64_t utcTicks) {
    const auto unixSeconds =
        static_cast<std::time_t>((utcTicks - SessionDate::kUnixEpochTicks) / SessionDate::kTicksPerSecond);
    std::tm local{};
    if (!localtime_r(&unixSeconds, &local))
        return 0;
    return local.tm_gmtoff;
}

}  // namespace

SessionDate SessionDate::Now() {
    // Seconds and nanoseconds apart: a nanosecond count since 1970 would wrap past 2262.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // One tick is 100 nanoseconds, so 1.5 seconds become 15,000,000 ticks.
    const int64_t ticks = static_cast<int64_t>(now.tv_sec) * kTicksPerSecond + now.tv_nsec / 100;
    return {std::clamp<int64_t>(kUnixEpochTicks + ticks, 0, kMaxTicks)};
}

int64_t SessionDate::LocalTicks() const {
    return utcTicks + UtcOffsetSeconds(utcTicks) * kTicksPerSecond;
}

int64_t SessionDate::ToBinary() const {
    // kMaxTicks lies below bit 62, so the flag never overlaps the ticks. The set top bit makes the
    // result, and so its text, negative.
    return static_cast<int64_t>(static_cast<uint64_t>(utcTicks) | kLocalFlag);
}

std::optional<SessionDate> SessionDate::FromBinary(int64_t binary) {
    const auto bits = static_cast<uint64_t>(binary);
    const auto ticks = static_cast<int64_t>(bits & kTicksMask);
    // The 62-bit mask lets through values beyond the year 9999.
    if (ticks > kMaxTicks)
        return std::nullopt;
    if (bits & kLocalFlag)
        return SessionDate{ticks};
    if (bits & kUtcFlag)
        return SessionDate{ticks};
    // An unspecified kind holds wall-clock ticks; take them as local time now.
    const int64_t utc = ticks - UtcOffsetSeconds(ticks) * kTicksPerSecond;
    // A wall-clock time at the very start of the calendar falls below zero in zones ahead of UTC.
    if (utc < 0)
        return std::nullopt;
    return SessionDate{utc};
}

std::optional<SessionDate> SessionDate::FromText(std::string_view text) {
    int64_t binary = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), binary);
    // The number must fill the whole text: "12x" parses as 12 but is refused for the rest.
    if (error != std::errc{} || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return FromBinary(binary);
}

// Clock changes count as elapsed time: one real hour across a one-hour spring change gives 7200
// seconds.
double SessionDate::SecondsBetween(const SessionDate& earlier, const SessionDate& later) {
    return static_cast<double>(later.LocalTicks() - earlier.LocalTicks()) /
           static_cast<double>(kTicksPerSecond);
}
