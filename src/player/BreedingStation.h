#pragma once

namespace platform {
class Transform;
}

// What a body part needs of the merging station it belongs to. The merging folder sits above the player,
// so its station implements this next to its component base.
class BreedingStation {
public:
    virtual ~BreedingStation() = default;
    virtual void TryToBreed() = 0;
    // Where an egg leaves the station; null when the station has none.
    virtual platform::Transform* EggExit() const = 0;
};
