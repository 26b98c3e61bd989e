/*
 * Formats the current local time into a name, which comes back empty when it exceeds 127 bytes.
 */
#include "platform/time/LocalTimeName.h"

#include <ctime>

namespace platform {

std::string LocalTimeName(const char* pattern) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char name[128];
    return std::strftime(name, sizeof name, pattern, &local) ? name : "";
}

}  // namespace platform
