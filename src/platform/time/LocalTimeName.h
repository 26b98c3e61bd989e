#pragma once

#include <string>

namespace platform {

// A file name stamped with the local date and time, from a strftime pattern such as
// "screenshot-%Y%m%d-%H%M%S.png": names a player can sort and read.
std::string LocalTimeName(const char* pattern);

}  // namespace platform
