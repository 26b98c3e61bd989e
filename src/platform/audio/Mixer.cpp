/*
 * Mixes voices into interleaved stereo. The control side queues plays and stops as commands and
 * puts volumes and mute into atomics; Render takes both in at the start of each call, then works
 * through the buffer in blocks. RenderBlock sums the voices into separate effects and music
 * buffers, applies the gliding volumes and the music's ducking, then limits and clips the result.
 * The voices change only inside Render, so a command has no effect until the next call.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::audio {

namespace {

// Per-sample glide rates: volume changes settle in about 10 ms, the music dips in 50 ms and comes back in
// 400 ms, and the limiter lets go over about 150 ms.
const float kVolumeRate = 1.0f - std::exp(-1.0f / (0.010f * kSampleRate));
const float kDuckDownRate = 1.0f - std::exp(-1.0f / (0.050f * kSampleRate));
const float kDuckUpRate = 1.0f - std::exp(-1.0f / (0.400f * kSampleRate));
// After 7200 samples (150 ms) the gain has made up about 63% of the way back to 1: from 0.5 it
// reaches about 0.82.
const float kLimiterRelease = 1.0f - std::exp(-1.0f / (0.150f * kSampleRate));
// The level meter's hold falls by a factor of e in this time.
constexpr float kPeakFallSeconds = 0.5f;

// The limiter holds the sum below this; the soft knee above it never reaches 1.
constexpr float kLimiterCeiling = 0.9f;

float SoftClip(float sample) {
    const float magnitude = std::abs(sample);
    if (magnitude <= kLimiterCeiling)
        return sample;
    const float headroom = 1.0f - kLimiterCeiling;
    const float shaped = kLimiterCeiling + headroom * std::tanh((magnitude - kLimiterCeiling) / headroom);
    return std::copysign(std::min(shaped, 0.9999f), sample);
}

}  // namespace

Mixer::Mixer() = default;

// Returns 0 when there is nothing to play or the queue is full. Only the pointer to the sound is
// passed on, so the buffer must outlive the voice.
VoiceId Mixer::Play(const PlayRequest& request) {
    if (!request.sound || request.sound->samples.empty())
        return 0;
    const VoiceId id = nextId_.fetch_add(1, std::memory_order_relaxed);
    Command command;
    command.kind = Command::Kind::Play;
    command.voice = id;
    command.play = request;
    return commands_.Push(command) ? id : 0;
}

void Mixer::Stop(VoiceId voice) {
    Command command;
    command.kind = Command::Kind::Stop;
    command.voice = voice;
    commands_.Push(command);
}

void Mixer::SetBusVolume(Bus bus, float volume) {
    // Volumes bypass the queue: only the latest value matters, and a full queue cannot drop it.
    busVolumes_[static_cast<size_t>(bus)].store(std::clamp(volume, 0.0f, 1.0f), std::memory_order_relaxed);
}

void Mixer::SetMasterVolume(float volume) {
    masterVolume_.store(std::clamp(volume, 0.0f, 1.0f), std::memory_order_relaxed);
}

void Mixer::SetMuted(bool muted) {
    muted_.store(muted, std::memory_order_relaxed);
}

void Mixer::Apply(const Command& command) {
    switch (command.kind) {
        case Command::Kind::Play:
            Start(command.play, command.voice);
            break;
        case Command::Kind::Stop:
            // Ids are compared rather than slots, so stopping a voice that has ended or been
            // replaced leaves the slot's new voice playing.
            for (Voice& voice : voices_)
                voice.active = voice.active && voice.id != command.voice;
            break;
    }
}

// Takes a free slot first, then the oldest voice of the same bus, so a burst of effects replaces
// effects before it touches the music. The oldest voice of all goes only when the bus has none.
Mixer::Voice& Mixer::FreeOrOldest(Bus bus) {
    Voice* oldestOfBus = nullptr;
    Voice* oldest = nullptr;
    for (Voice& voice : voices_) {
        if (!voice.active)
            return voice;
        if (!oldest || voice.age < oldest->age)
            oldest = &voice;
        if (voice.bus == bus && (!oldestOfBus || voice.age < oldestOfBus->age))
            oldestOfBus = &voice;
    }
    return oldestOfBus ? *oldestOfBus : *oldest;
}

void Mixer::Start(const PlayRequest& request, VoiceId id) {
    Voice& voice = FreeOrOldest(request.bus);
    const float pan = std::clamp(request.pan, -1.0f, 1.0f);
    // Maps pan -1..1 to an angle of 0..90 degrees, which keeps the total power constant. With the
    // factor sqrt 2 used below, pan 0 gives both sides a gain of 1, and pan 1 gives left 0 and
    // right about 1.41.
    const float angle = (pan + 1.0f) * std::numbers::pi_v<float> / 4.0f;
    const float volume = std::max(request.volume, 0.0f);
    voice = Voice{.sound = request.sound,
                  .id = id,
                  .age = ++started_,
                  .position = 0,
                  .pitch = std::clamp(request.pitch, 0.125f, 8.0f),
                  .left = volume * std::cos(angle) * std::numbers::sqrt2_v<float>,
                  .right = volume * std::sin(angle) * std::numbers::sqrt2_v<float>,
                  .bus = request.bus,
                  .loop = request.loop,
                  .ducksMusic = request.ducksMusic,
                  .active = true};
}

// Adds to the buffers rather than overwriting them, so they must start at zero. False means a
// one-shot ran out; what it added before that still counts.
bool Mixer::MixVoice(Voice& voice, float* left, float* right, int frames) {
    const std::vector<float>& samples = voice.sound->samples;
    const double length = static_cast<double>(samples.size());
    for (int i = 0; i < frames; ++i) {
        if (voice.position >= length) {
            if (!voice.loop)
                return false;
            // Subtracting the length instead of resetting to 0 keeps the fraction, so the loop
            // stays in time: with 1000 samples, position 1000.5 becomes 0.5.
            voice.position -= length;
        }
        const auto index = static_cast<size_t>(voice.position);
        const auto fraction = static_cast<float>(voice.position - static_cast<double>(index));
        // At the last sample a loop blends into its first sample, while a one-shot blends towards
        // silence.
        const size_t next = index + 1 < samples.size() ? index + 1 : (voice.loop ? 0 : index);
        const float nextSample = next == index ? 0.0f : samples[next];
        const float sample = samples[index] + (nextSample - samples[index]) * fraction;
        left[i] += sample * voice.left;
        right[i] += sample * voice.right;
        voice.position += voice.pitch;
    }
    return true;
}

float Mixer::Limit(float left, float right) {
    // Both channels share one gain, so limiting does not shift the stereo image. The drop is
    // immediate: with a gain of 1, a peak of 1.8 halves it, which lands exactly on the ceiling of
    // 0.9. Recovery is gradual.
    const float loudest = std::max(std::abs(left), std::abs(right)) * limiterGain_;
    if (loudest > kLimiterCeiling)
        limiterGain_ *= kLimiterCeiling / loudest;
    else
        limiterGain_ += (1.0f - limiterGain_) * kLimiterRelease;
    return limiterGain_;
}

float Mixer::RenderBlock(float* interleaved, int frames) {
    float effectsLeft[kBlock] = {}, effectsRight[kBlock] = {};
    float musicLeft[kBlock] = {}, musicRight[kBlock] = {};
    bool ducking = false;
    for (Voice& voice : voices_) {
        if (!voice.active)
            continue;
        const bool music = voice.bus == Bus::Music;
        voice.active =
            MixVoice(voice, music ? musicLeft : effectsLeft, music ? musicRight : effectsRight, frames);
        // Tested after mixing, so a voice that ends in this block no longer holds the music down.
        ducking = ducking || (voice.active && voice.ducksMusic);
    }
    duck_.target = ducking ? kDuckedMusic : 1.0f;
    const float duckRate = ducking ? kDuckDownRate : kDuckUpRate;
    float effectsPeak = 0;
    for (int i = 0; i < frames; ++i) {
        const float master = master_.Next(kVolumeRate);
        // The indexes 0 and 1 must match the Bus values for effects and music, since SetBusVolume
        // stores by enum value.
        const float effects = master * buses_[0].Next(kVolumeRate);
        const float music = master * buses_[1].Next(kVolumeRate) * duck_.Next(duckRate);
        effectsPeak =
            std::max({effectsPeak, effects * std::abs(effectsLeft[i]), effects * std::abs(effectsRight[i])});
        const float left = effects * effectsLeft[i] + music * musicLeft[i];
        const float right = effects * effectsRight[i] + music * musicRight[i];
        const float gain = Limit(left, right);
        // The limiter's gain rises a little after a quiet enough sample, which can carry that
        // sample just past the ceiling; the clip bends it back below 1.
        interleaved[2 * i] = SoftClip(left * gain);
        interleaved[2 * i + 1] = SoftClip(right * gain);
    }
    return effectsPeak;
}

void Mixer::HoldPeaks(const float* interleaved, int frames, float effects) {
    float output = 0;
    for (int i = 0; i < frames * kChannels; ++i)
        output = std::max(output, std::abs(interleaved[i]));
    // Only this thread writes them; relaxed is enough for a meter.
    const float fall = std::exp(-static_cast<float>(frames) / (kPeakFallSeconds * kSampleRate));
    // The fall depends on the number of frames, so the meter drops at the same speed for any
    // buffer size: 512 frames keep about 98% of the held peak.
    outputPeak_.store(std::max(output, outputPeak_.load(std::memory_order_relaxed) * fall),
                      std::memory_order_relaxed);
    effectsPeak_.store(std::max(effects, effectsPeak_.load(std::memory_order_relaxed) * fall),
                       std::memory_order_relaxed);
}

void Mixer::Render(float* interleaved, int frames) {
    Command command;
    // Commands go first, so a play queued before this call sounds in this buffer.
    while (commands_.Pop(command))
        Apply(command);
    for (size_t bus = 0; bus < buses_.size(); ++bus)
        buses_[bus].target = busVolumes_[bus].load(std::memory_order_relaxed);
    // Muting only changes the glide's target, so the sound fades instead of clicking, and voices
    // keep advancing while muted.
    master_.target =
        muted_.load(std::memory_order_relaxed) ? 0.0f : masterVolume_.load(std::memory_order_relaxed);
    // The levels set before the first sound are where the sound starts, not where it glides from.
    if (!rendering_) {
        rendering_ = true;
        for (Glide* glide : {&buses_[0], &buses_[1], &master_})
            glide->value = glide->target;
    }
    float effectsPeak = 0;
    // The block buffers have a fixed size, so longer requests are split; the last block takes the
    // remainder.
    for (int done = 0; done < frames; done += kBlock)
        effectsPeak =
            std::max(effectsPeak, RenderBlock(interleaved + 2 * done, std::min(kBlock, frames - done)));
    HoldPeaks(interleaved, frames, effectsPeak);
}

// A play still waiting in the queue counts as not playing until Render has started it.
bool Mixer::IsPlaying(VoiceId voice) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [voice](const Voice& each) { return each.active && each.id == voice; });
}

Mixer::Peaks Mixer::RecentPeaks() const {
    return {.output = outputPeak_.load(std::memory_order_relaxed),
            .effects = effectsPeak_.load(std::memory_order_relaxed)};
}

int Mixer::ActiveVoices() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

}  // namespace platform::audio
