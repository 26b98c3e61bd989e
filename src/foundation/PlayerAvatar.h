#pragma once

#include "platform/scene/Component.h"

namespace platform {
class SceneObject;
}

// The player's character as the lower folders see it: the game manager, the triggers and the land know
// the player by this base, and the player folder's PlayerController fills it in.
class PlayerAvatar : public platform::Component {
public:
    // Switches the character between playable (walking) and parked (riding a creature).
    virtual void ActivateAvatar(bool active) = 0;
    // The visual body that turns to face the movement; may be null.
    virtual platform::SceneObject* AvatarBody() const = 0;
};
