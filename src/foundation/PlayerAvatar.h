#pragma once

#include "platform/scene/Component.h"

// The player's character as the folders below the player folder see it: the game manager parks and
// wakes it, and trigger volumes that react to the player alone (trigger shapes, UI scalers) look for it
// on a collider's object. The player folder's PlayerController fills it in.
class PlayerAvatar : public platform::Component {
public:
    // Switches the character between playable (walking) and parked (riding a creature).
    virtual void ActivateAvatar(bool active) = 0;
};
