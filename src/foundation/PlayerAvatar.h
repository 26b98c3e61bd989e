#pragma once

#include "platform/scene/Component.h"

// The player's character as the game manager sees it: foundation sits below the player folder, whose
// PlayerController fills this in.
class PlayerAvatar : public platform::Component {
public:
    // Switches the character between playable (walking) and parked (riding a creature).
    virtual void ActivateAvatar(bool active) = 0;
};
