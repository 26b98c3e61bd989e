/*
 * Checks that a seam, a single slot for each interface, holds the component that last filled it
 * and is empty otherwise. Bulb fills the slot when enabled and clears it when disabled, so the
 * tests steer it through SetEnabled, Destroy and the engine's lifetime. The slot is reached
 * through static calls, which is why a test also covers one engine following another.
 */
#include "foundation/Seam.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"

using platform::Engine;

namespace seamtest {

struct Lamp {
    virtual ~Lamp() = default;
    virtual int Brightness() const = 0;
};

// Fills the lamp's seam the way the game's upper components do.
struct Bulb : platform::Component, Lamp {
    int brightness = 1;
    int Brightness() const override { return brightness; }
    void OnEnable() override { Seam<Lamp>::Fill(*this); }
    // Passes itself, so that Clear can tell the current filler from one that has been replaced.
    void OnDisable() override { Seam<Lamp>::Clear(*this); }
};

}  // namespace seamtest

using seamtest::Bulb;
using seamtest::Lamp;

TEST(Seam, HoldsTheEnabledFillerAndEmptiesWhenItIsDisabledOrDestroyed) {
    Engine engine;
    EXPECT_EQ(Seam<Lamp>::Get(), nullptr);
    Bulb& bulb = engine.GetScene().CreateObject("Bulb").AddComponent<Bulb>();
    EXPECT_EQ(Seam<Lamp>::Get(), &bulb);

    bulb.SetEnabled(false);
    EXPECT_EQ(Seam<Lamp>::Get(), nullptr);
    bulb.SetEnabled(true);
    EXPECT_EQ(Seam<Lamp>::Get(), &bulb) << "filled again when enabled again";

    engine.GetScene().Destroy(bulb.GetSceneObject());
    // Destroying is followed by a step before the slot is checked.
    engine.Step();
    EXPECT_EQ(Seam<Lamp>::Get(), nullptr);
}

TEST(Seam, ASecondFillerTakesOverAndItsDisablingLeavesNoStaleFiller) {
    Engine engine;
    Bulb& first = engine.GetScene().CreateObject("First").AddComponent<Bulb>();
    Bulb& second = engine.GetScene().CreateObject("Second").AddComponent<Bulb>();
    EXPECT_EQ(Seam<Lamp>::Get(), &second);
    first.SetEnabled(false);
    EXPECT_EQ(Seam<Lamp>::Get(), &second) << "only the current filler empties the slot";
    second.SetEnabled(false);
    // The first bulb does not come back: it was disabled earlier, and the slot keeps no earlier
    // filler.
    EXPECT_EQ(Seam<Lamp>::Get(), nullptr);
}

TEST(Seam, EachEngineRunStartsEmpty) {
    {
        Engine engine;
        Bulb& bulb = engine.GetScene().CreateObject("Bulb").AddComponent<Bulb>();
        // Differs from the default of 1, so a bulb left over from this run would show up in the
        // last comparison.
        bulb.brightness = 3;
        ASSERT_NE(Seam<Lamp>::Get(), nullptr);
    }
    EXPECT_EQ(Seam<Lamp>::Get(), nullptr) << "no engine, no filler";
    Engine next;
    EXPECT_EQ(Seam<Lamp>::Get(), nullptr);
    Bulb& bulb = next.GetScene().CreateObject("Bulb").AddComponent<Bulb>();
    EXPECT_EQ(Seam<Lamp>::Get()->Brightness(), bulb.Brightness());
}
