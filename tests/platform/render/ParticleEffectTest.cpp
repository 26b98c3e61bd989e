/*
 * Runs a one-shot and a looping effect side by side in one engine. An effect can stop playing and
 * still be alive while its last particles live out their time.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/render/ParticleEffect.h"

using namespace platform;

TEST(ParticleEffect, BurstLivesItsLifetimeAndLoopsKeepEmitting) {
    Engine engine;
    ParticleSettings burst;
    burst.burstCount = 12;
    burst.lifetime = 0.5f;
    burst.duration = 0.2f;
    ParticleSettings loop = burst;
    loop.loop = true;
    loop.ratePerSecond = 30;
    auto& once = engine.GetScene().CreateObject("Burst").AddComponent<ParticleEffect>(burst);
    auto& looping = engine.GetScene().CreateObject("Loop").AddComponent<ParticleEffect>(loop);
    engine.Step();
    EXPECT_EQ(once.Particles().size(), 12u);
    EXPECT_FLOAT_EQ(once.Duration(), 0.2f);
    engine.RunFor(0.3);
    // A little over 0.3 s in, the 0.2 s duration is over but the burst's particles, which live 0.5
    // s, are still there.
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_TRUE(once.IsAlive());
    engine.RunFor(0.4);
    EXPECT_FALSE(once.IsAlive());
    EXPECT_TRUE(looping.IsPlaying());
    EXPECT_GT(looping.Particles().size(), 12u);

    once.SetMaterial({{0, 1, 0, 1}, false});
    once.Play();
    // No frame runs after Play, so Play itself must emit the burst or there would be no front
    // particle.
    const Particle& particle = once.Particles().front();
    EXPECT_EQ(once.ColorOf(particle), glm::vec4(0, 1, 0, 1));
    looping.Stop();
    engine.RunFor(0.6);
    EXPECT_FALSE(looping.IsAlive());
}
