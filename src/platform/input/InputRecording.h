#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/input/InputSource.h"

namespace platform {

// Every input event an engine read, with the frame (simulation step) that read it: with the seed, the
// scene and the starting save, all a run needs to be played again.
struct InputRecording {
    struct Entry {
        uint64_t frame = 0;
        InputEvent event;
    };
    std::vector<Entry> entries;  // in the order read, so frames never decrease
    uint64_t frames = 0;         // the last frame recorded, events or not
};

// Passes another source's events on and keeps a copy of each, frame by frame.
class RecordingInputSource final : public InputSource {
public:
    // inner may be null: a run without input still records how long it was.
    RecordingInputSource(std::unique_ptr<InputSource> inner, InputRecording& recording)
        : inner_(std::move(inner)), recording_(recording) {}

    void Collect(uint64_t frame, std::vector<InputEvent>& events) override;

private:
    std::unique_ptr<InputSource> inner_;
    InputRecording& recording_;
};

// Gives each frame the events recorded for it. The window's own source, when there is one, is kept
// alive (the window feeds it) but not heard: a person's touches must not mix into a replay.
class ReplayInputSource final : public InputSource {
public:
    explicit ReplayInputSource(InputRecording recording, std::unique_ptr<InputSource> ignored = nullptr)
        : recording_(std::move(recording)), ignored_(std::move(ignored)) {}

    void Collect(uint64_t frame, std::vector<InputEvent>& events) override;

private:
    InputRecording recording_;
    std::unique_ptr<InputSource> ignored_;
    size_t next_ = 0;
    std::vector<InputEvent> discarded_;
};

}  // namespace platform
