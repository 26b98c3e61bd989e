#include "autoplay/Goal.h"

#include "platform/time/Time.h"

namespace app {

bool GivenUpGoals::Contains(platform::ObjectId key) const {
    const auto found = until_.find(key);
    return found != until_.end() && found->second > clock_.Time();
}

void GivenUpGoals::Add(platform::ObjectId key, double seconds) {
    const double now = clock_.Time();
    // The goals of a long game come and go; those whose time is up need no entry.
    std::erase_if(until_, [now](const auto& entry) { return entry.second <= now; });
    until_[key] = now + seconds;
}

}  // namespace app
