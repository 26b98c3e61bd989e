#include "platform/input/InputRecording.h"

namespace platform {

void RecordingInputSource::Collect(uint64_t frame, std::vector<InputEvent>& events) {
    const size_t before = events.size();
    if (inner_)
        inner_->Collect(frame, events);
    for (size_t i = before; i < events.size(); ++i)
        recording_.entries.push_back({frame, events[i]});
    recording_.frames = frame;
}

void ReplayInputSource::Collect(uint64_t frame, std::vector<InputEvent>& events) {
    if (ignored_) {
        discarded_.clear();
        ignored_->Collect(frame, discarded_);
    }
    const auto& entries = recording_.entries;
    // Entries of frames already gone by cannot happen any more; skipping them keeps later ones on time.
    while (next_ < entries.size() && entries[next_].frame < frame)
        ++next_;
    for (; next_ < entries.size() && entries[next_].frame == frame; ++next_)
        events.push_back(entries[next_].event);
}

}  // namespace platform
