#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "creatures/CreatureType.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneObject.h"
#include "player/BreedingStation.h"

class CreatureStateController;

// A merging station as the creatures that walk into it see it. The merging folder's station implements
// it next to its component base; a creature keeps the station as a component reference and reaches it
// through this, so the creatures need nothing from the folder above them. It extends what body parts
// need of a station (TryToBreed, EggExit).
class ICreatureStation : public BreedingStation {
public:
    // Where taken creatures walk to before they jump into their enclosure; null when it has none.
    virtual platform::Transform* DeliveryPoint() const = 0;
    // One enclosure point per accepted species, in the order of GetEnclosureIndex.
    virtual const std::vector<platform::Ref<platform::SceneObject>>& Enclosures() const = 0;
    // The place of the species among the accepted ones, or -1.
    virtual int GetEnclosureIndex(CreatureType type) const = 0;
    // The creatures chosen for the current merge.
    virtual const std::vector<platform::Ref<CreatureStateController>>& BreedingCreatures() const = 0;
    // Hatched creatures on the display, not yet bought.
    virtual const std::vector<platform::Ref<CreatureStateController>>& DisplayedCreatures() const = 0;
};

// A customer who bought a creature, as the creature that follows it out sees it.
class ICreatureBuyer {
public:
    virtual ~ICreatureBuyer() = default;
    // Where the bought creature walks to.
    virtual glm::vec3 BuyerPosition() const = 0;
};

// The shop's customer manager: it knows the special station, which special nests watch. Reached
// through its seam (foundation/Seam.h).
class ISpecialStationKeeper {
public:
    virtual ~ISpecialStationKeeper() = default;
    virtual ICreatureStation* SpecialMergingStations() const = 0;
};
