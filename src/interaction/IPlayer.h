#pragma once

// The mark of the player's character. Trigger volumes that react to the player alone (trigger shapes,
// UI scalers) look for it on a collider's object; PlayerController, in player/ above them, carries it,
// so those volumes need not include the player's code.
class IPlayer {
public:
    virtual ~IPlayer() = default;
};
