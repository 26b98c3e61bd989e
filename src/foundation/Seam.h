#pragma once

#include <cstdint>

#include "platform/engine/Engine.h"
#include "platform/scene/InterfaceRef.h"

// How a lower folder reaches an upper one at run time: the lower folder declares a small interface, the
// upper component that implements it fills the interface's slot when it wakes and clears it when it is
// disabled, and the lower code reads the slot. Nothing searches the scene for an interface. A filler
// that is a scene-wide manager counts while it exists, inactive or not, as its Instance() does: it fills
// the slot when it is made, and the slot empties when it is destroyed.
//
// Every seam of the game:
//
//   interface              filled by                   read by
//   MainOverlay            ui/UIManager                creatures/CreatureManager, creatures/FieldOfView,
//                                                      land/UnlockController,
//                                                      merging/MergingStationController,
//                                                      shop/CollectibleController
//   ISpecialStationKeeper  shop/CustomerManager (made)  creatures/CreatureSpawnerController
//   HudBand                foundation/HudBand (itself)  onboarding/OnboardingManager, player/ViewFraming
//
// A slot belongs to one engine run, like a singleton's state: it is empty again the first time it is
// touched under a new Engine, so a component of an earlier run is never reached. Main thread only.
template <typename I>
class Seam {
public:
    // The filler of this run, or null while there is none.
    static I* Get() { return platform::Engine::HasCurrent() ? CurrentRun().filler.Get() : nullptr; }

    // Replaces any earlier filler of this run.
    template <typename C>
    static void Fill(C& filler) {
        if (platform::Engine::HasCurrent())
            CurrentRun().filler = platform::InterfaceRef<I>(filler);
    }
    // Only the current filler empties the slot: a second one going away leaves the first in place.
    static void Clear(const I& filler) {
        if (!platform::Engine::HasCurrent())
            return;
        State& run = CurrentRun();
        if (run.filler.Get() == &filler)
            run.filler = nullptr;
    }

private:
    struct State {
        uint64_t runId = 0;
        platform::InterfaceRef<I> filler;
    };

    static State& CurrentRun() {
        const uint64_t runId = platform::Engine::Current().RunId();
        if (state.runId != runId)
            state = State{runId, nullptr};
        return state;
    }

    static inline State state;
};
