/*
 * Writes and reads floating-point numbers through the C library while keeping to the calling rules
 * of std::to_chars and std::from_chars. The shortest form is found by adding one digit at a time
 * until the text reads back as the same number; those digits are then laid out both fixed and
 * scientific, and the shorter text wins. A given precision goes straight to snprintf. Both writers
 * end in one bounded copy, and reading works on a terminated copy of the input.
 */
#include "platform/text/NumberChars.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {

namespace {

// Writes no terminating zero, and writes nothing at all when the text does not fit.
std::to_chars_result Copy(char* first, char* last, const std::string& text) {
    if (text.size() > static_cast<size_t>(last - first))
        return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

bool ReadsBack(const char* text, double value, bool single) {
    // A float is compared after rounding to float, so 0.1f is satisfied by 0.1 and does not need
    // the longer digits of its double value.
    return single ? std::strtof(text, nullptr) == static_cast<float>(value)
                  : std::strtod(text, nullptr) == value;
}

// "d.ddde±XX" as its digits and its exponent.
void SplitScientific(const char* text, std::string& digits, int& exponent) {
    const char* e = std::strchr(text, 'e');
    for (const char* c = text; c < e; ++c) {
        if (*c >= '0' && *c <= '9')
            digits += *c;
    }
    exponent = std::atoi(e + 1);
}

std::string Fixed(const std::string& digits, int exponent, double magnitude) {
    // Digits 125 with exponent -3 get two zeros and become 0.00125; with exponent 1 they become
    // 12.5.
    if (exponent < 0)
        return "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    const size_t whole = static_cast<size_t>(exponent) + 1;
    if (digits.size() <= whole) {
        // A whole number is written with its exact digits, as the standard forms do.
        char exact[400];
        // Padding the digits with zeros would turn 2^60 into 1152921504606847000 instead of
        // 1152921504606846976. The largest double has 309 digits, so the buffer holds it.
        std::snprintf(exact, sizeof exact, "%.0f", magnitude);
        return exact;
    }
    return digits.substr(0, whole) + "." + digits.substr(whole);
}

std::string Scientific(const std::string& digits, int exponent) {
    std::string text = digits.substr(0, 1);
    if (digits.size() > 1)
        text += "." + digits.substr(1);
    char tail[16];
    std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return text + tail;
}

}  // namespace

std::to_chars_result FloatingToChars(char* first, char* last, double value, bool single) {
    if (std::isnan(value))
        return Copy(first, last, std::signbit(value) ? "-nan" : "nan");
    if (std::isinf(value))
        return Copy(first, last, value < 0 ? "-inf" : "inf");
    const std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0)
        return Copy(first, last, sign + "0");
    char buffer[64];
    for (int precision = 0; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision, std::fabs(value));
        if (precision < 17 && !ReadsBack(buffer, std::fabs(value), single))
            continue;
        std::string digits;
        int exponent = 0;
        SplitScientific(buffer, digits, exponent);
        while (digits.size() > 1 && digits.back() == '0')
            digits.pop_back();
        const std::string fixed = Fixed(digits, exponent, std::fabs(value));
        const std::string scientific = Scientific(digits, exponent);
        // A tie goes to fixed: 0.001 and 1e-03 both take five characters, so 0.001 is written,
        // while 0.00001 becomes 1e-05.
        return Copy(first, last, sign + (fixed.size() <= scientific.size() ? fixed : scientific));
    }
    return {last, std::errc::value_too_large};
}

std::to_chars_result FloatingToChars(char* first, char* last, double value, std::chars_format format,
                                     int precision) {
    const char* conversion = format == std::chars_format::scientific ? "%.*e"
                             : format == std::chars_format::fixed    ? "%.*f"
                                                                     : "%.*g";
    char buffer[512];
    const int length = std::snprintf(buffer, sizeof buffer, conversion, precision, value);
    // snprintf returns the length the full text needs, so a truncated result is caught here.
    if (length < 0 || length >= static_cast<int>(sizeof buffer))
        return {last, std::errc::value_too_large};
    return Copy(first, last, std::string(buffer, static_cast<size_t>(length)));
}

std::from_chars_result FloatingFromChars(const char* first, const char* last, double& value, bool single) {
    // from_chars takes no leading space, plus sign or hexadecimal prefix; what strtod reads beyond the
    // characters of a decimal number is cut off first.
    std::string text;
    // strchr also finds the terminating zero of its list, hence the extra test on *c. With no x in
    // the list, 0x1F is cut to 0.
    for (const char* c = first; c < last && std::strchr("0123456789.eE+-infatyINFATY", *c) && *c; ++c)
        text += *c;
    if (text.empty() || text[0] == '+')
        return {first, std::errc::invalid_argument};
    errno = 0;
    char* end = nullptr;
    const double read = single ? std::strtof(text.c_str(), &end) : std::strtod(text.c_str(), &end);
    if (end == text.c_str())
        return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    // ERANGE can also come with a subnormal result, which is kept; overflow to infinity or
    // underflow to zero fails and leaves value untouched.
    if (errno == ERANGE && (std::isinf(read) || read == 0))
        return {stop, std::errc::result_out_of_range};
    value = read;
    return {stop, std::errc()};
}

}  // namespace platform
