#include <benchmark/benchmark.h>

#include <vector>

#include "GameScenes.h"
#include "platform/audio/Effect.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SoundBank.h"

using namespace platform::audio;

namespace {

// What the sound card asks for in one 10 ms callback with 16 voices sounding.
void BM_Mix10msWith16Voices(benchmark::State& state) {
    SoundBank bank;
    bank.LoadFolder(app::AssetsFolder() / "audio");
    const SoundBuffer* music = bank.Music("island");
    const SoundBuffer* effect = bank.Effect("unlock_fanfare");
    Mixer mixer;
    constexpr int kFrames = kSampleRate / 100;
    std::vector<float> out(kFrames * kChannels);
    // The music and 15 effects, looped so that all 16 voices sound in every callback.
    mixer.Play({.sound = music, .bus = Bus::Music, .loop = true});
    for (int voice = 1; voice < 16; ++voice)
        mixer.Play({.sound = effect, .pitch = 1.0f + 0.01f * static_cast<float>(voice), .loop = true});
    for (auto _ : state) {
        mixer.Render(out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices"] = mixer.ActiveVoices();
}
BENCHMARK(BM_Mix10msWith16Voices)->Unit(benchmark::kMicrosecond);

// Every effect file and the music rendered, as at the game's start.
void BM_SynthesiseEverySoundAtStart(benchmark::State& state) {
    size_t effects = 0;
    for (auto _ : state) {
        SoundBank bank;
        bank.LoadFolder(app::AssetsFolder() / "audio");
        effects = bank.EffectCount();
        benchmark::DoNotOptimize(bank);
    }
    state.counters["effects"] = static_cast<double>(effects);
}
BENCHMARK(BM_SynthesiseEverySoundAtStart)->Unit(benchmark::kMillisecond);

}  // namespace
