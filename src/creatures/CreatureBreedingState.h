#pragma once

#include "creatures/BaseCreatureState.h"

// A creature chosen for a merge: it turns to the station, waits for its partners to be in their
// enclosures, then runs to the station's centre and reports ready.
class CreatureBreedingState : public BaseCreatureState {
public:
    static constexpr float kTurnSeconds = 0.5f;
    static constexpr float kTravelSeconds = 1.0f;
    static constexpr float kCentreHeight = 0.5f;

    void EnterState() override;
    void UpdateState() override;

    bool IsTravelling() const { return isTravelling; }

private:
    bool AllPartnersEnclosured(const class ICreatureStation& station) const;

    bool isTravelling = false;
};
