#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/audio/Mixer.h"

using namespace platform::audio;

// The sound card's callback renders on its own thread while the game plays, stops and turns down sounds:
// the two sides share only the command queue, so the renders see every command and no race.
TEST(AudioThreads, TheCallbackMixesWhileTheGamePlaysStopsAndTurnsSoundsDown) {
    SoundBuffer tone;
    tone.samples.resize(kSampleRate / 10);
    for (size_t i = 0; i < tone.samples.size(); ++i)
        tone.samples[i] = std::sin(static_cast<float>(i) * 0.05f);
    Mixer mixer;
    std::atomic<bool> playing{true};
    std::atomic<int> callbacks{0};
    float loudest = 0;
    std::thread callback([&] {
        std::vector<float> out(512 * kChannels);
        while (playing.load()) {
            mixer.Render(out.data(), 512);
            for (float sample : out)
                loudest = std::max(loudest, std::abs(sample));
            callbacks.fetch_add(1);
            std::this_thread::yield();
        }
    });
    for (int i = 0; i < 2000; ++i) {
        const VoiceId voice =
            mixer.Play({.sound = &tone, .pitch = 1.0f + 0.001f * static_cast<float>(i % 50)});
        if (i % 7 == 0)
            mixer.Stop(voice);
        if (i % 100 == 0) {
            mixer.SetBusVolume(Bus::Effects, static_cast<float>(i % 300) / 300.0f);
            mixer.SetMuted(i % 200 == 0);
        }
        if (i % 16 == 0)
            std::this_thread::yield();
    }
    mixer.SetMuted(false);
    while (callbacks.load() < 50)
        std::this_thread::yield();
    playing = false;
    callback.join();
    EXPECT_LT(loudest, 1.0f);
    EXPECT_GT(loudest, 0.0f);
}
