#pragma once

#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>

#include "platform/audio/AudioFormat.h"
#include "platform/audio/CommandQueue.h"

namespace platform::audio {

enum class Bus : uint8_t { Effects, Music };

using VoiceId = uint32_t;

struct PlayRequest {
    const SoundBuffer* sound = nullptr;  // must outlive the voice (the sound bank keeps it)
    Bus bus = Bus::Effects;
    float volume = 1.0f;
    float pitch = 1.0f;  // playback rate: 2 is an octave up
    float pan = 0.0f;    // -1 left, 1 right
    bool loop = false;
    bool ducksMusic = false;  // music dips while this voice plays (fanfares)
};

// Mixes up to kVoices voices on two buses into interleaved stereo float. The game's thread calls Play and
// Stop, which only queue commands, and the volume setters, which store the level for the next render;
// Render runs on the audio callback, takes the queued commands and mixes into the callback's buffer
// without allocating or locking. When every voice is
// busy a new sound takes the oldest voice of its bus. A limiter on the master keeps any number of loud
// voices below full scale.
//
// IsPlaying and ActiveVoices read the rendering side: call them where Render runs, or with no device open.
class Mixer {
public:
    static constexpr int kVoices = 32;
    // The music's level under a ducking voice.
    static constexpr float kDuckedMusic = 0.35f;

    Mixer();

    // 0 when the request could not be queued (no sound, or the queue is full).
    VoiceId Play(const PlayRequest& request);
    void Stop(VoiceId voice);
    void SetBusVolume(Bus bus, float volume);
    void SetMasterVolume(float volume);
    void SetMuted(bool muted);

    void Render(float* interleaved, int frames);

    bool IsPlaying(VoiceId voice) const;
    int ActiveVoices() const;

    // The loudest sample of the master output and of the effects bus (after its volume and the master's) in
    // about the last half second, falling off after it: a level meter for the game's thread, read without
    // locks while the callback renders.
    struct Peaks {
        float output = 0;
        float effects = 0;
    };
    Peaks RecentPeaks() const;

private:
    struct Command {
        enum class Kind : uint8_t { Play, Stop } kind = Kind::Play;
        VoiceId voice = 0;
        PlayRequest play;
    };

    struct Voice {
        const SoundBuffer* sound = nullptr;
        VoiceId id = 0;
        uint64_t age = 0;  // order of starting; the smallest is the oldest
        double position = 0;
        float pitch = 1;
        float left = 0, right = 0;
        Bus bus = Bus::Effects;
        bool loop = false;
        bool ducksMusic = false;
        bool active = false;
    };

    // A gain that glides to its target, so volume changes do not click.
    struct Glide {
        float value = 1, target = 1;
        float Next(float rate) {
            value += (target - value) * rate;
            if (std::abs(target - value) < 1e-4f)  // -80 dB: the last step is inaudible
                value = target;
            return value;
        }
    };

    static constexpr int kBlock = 256;

    void Apply(const Command& command);
    void Start(const PlayRequest& request, VoiceId id);
    Voice& FreeOrOldest(Bus bus);
    // Adds a voice into the bus buffers; false when the sound ended.
    bool MixVoice(Voice& voice, float* left, float* right, int frames);
    // The block's loudest effects sample before the limiter.
    float RenderBlock(float* interleaved, int frames);
    float Limit(float left, float right);
    void HoldPeaks(const float* interleaved, int frames, float effects);

    CommandQueue<Command, 256> commands_;
    std::atomic<VoiceId> nextId_{1};
    std::array<Voice, kVoices> voices_{};
    uint64_t started_ = 0;
    std::array<Glide, 2> buses_{};
    Glide master_{};
    Glide duck_{};
    // Levels are the latest value the game set, not queued: a full queue may drop a play, never a setting.
    std::array<std::atomic<float>, 2> busVolumes_{1.0f, 1.0f};
    std::atomic<float> masterVolume_{1.0f};
    std::atomic<bool> muted_{false};
    float limiterGain_ = 1;
    std::atomic<float> outputPeak_{0.0f};
    std::atomic<float> effectsPeak_{0.0f};
    bool rendering_ = false;
};

}  // namespace platform::audio
