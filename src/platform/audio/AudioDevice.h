#pragma once

#include <cstdint>
#include <string>

namespace platform::audio {

class Mixer;

// The sound card: an SDL audio device whose callback renders the mixer straight into SDL's buffer.
// Opening fails quietly (no card, a dummy driver): the game then plays silently.
class AudioDevice {
public:
    explicit AudioDevice(Mixer& mixer) : mixer_(mixer) {}
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool Open();
    void Close();
    bool IsOpen() const { return device_ != 0; }
    const std::string& Error() const { return error_; }

private:
    static void Callback(void* self, uint8_t* stream, int bytes);

    Mixer& mixer_;
    uint32_t device_ = 0;
    bool subsystemStarted_ = false;
    std::string error_;
};

}  // namespace platform::audio
