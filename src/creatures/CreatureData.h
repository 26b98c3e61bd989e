/*
 * Holds the settings of one species as public members, with short accessors that return them
 * unchanged. The creature states read them through their controller: fleeing, for instance, takes
 * its speed, distance and angle from here. The entry gate uses the id to find the follower count
 * and creatureType to decide whether a creature may enter. The values in the member initialisers
 * stand until something overwrites them.
 */
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "creatures/CreatureType.h"
#include "foundation/CreatureCatalogue.h"
#include "idle/CurrencyData.h"

namespace platform {
template <typename T>
class FieldList;
class Template;
}  // namespace platform

namespace IdleFramework {

// One species: the currency that counts its caught followers, its price, its template and how it
// wanders, flees and is caught.
class CreatureData : public CreatureCatalogueEntry {
public:
    static void Fields(platform::FieldList<CreatureData>& f);

    ::CreatureType GetCreatureType() const override { return creatureType; }

    const std::string& ID() const { return id; }
    const std::string& CreatureName() const { return creatureName; }
    ::CreatureType CreatureType() const { return creatureType; }
    const std::string& Icon() const { return icon; }
    // This method shares its name with the type, which it hides inside the class. That is why the
    // type is written IdleFramework::Amount here, and ::CreatureType needs its leading colons for
    // the same reason.
    const IdleFramework::Amount& Amount() const { return amount; }
    // Gives write access to the stored amount itself, so a change made through it is seen by
    // whoever else reads this species.
    IdleFramework::Amount& Amount() { return amount; }
    ::CreatureType CreaturePartnersType() const { return creaturePartnersType; }
    const platform::Template* CreatureTemplate() const { return creatureTemplate; }
    glm::vec4 MergeVFXMaterial() const { return mergeVFXMaterial; }
    float MaxWanderTime() const { return maxWanderTime; }
    float MinWanderTime() const { return minWanderTime; }
    float FleeingDistance() const { return fleeingDistance; }
    float FleeingSpeed() const { return fleeingSpeed; }
    float FleeingAngle() const { return fleeingAngle; }
    float CatchingTime() const { return catchingTime; }
    int CatchingLevel() const { return catchingLevel; }

    std::string id;
    std::string creatureName;
    ::CreatureType creatureType = ::CreatureType::None;
    std::string icon;  // the name of a generated icon
    IdleFramework::Amount amount;
    ::CreatureType creaturePartnersType = ::CreatureType::None;
    // A plain pointer that this class does not delete; it is null until set, so check it before
    // use.
    const platform::Template* creatureTemplate = nullptr;
    // The colour of the merge effect's particles.
    glm::vec4 mergeVFXMaterial{1.0f};
    float maxWanderTime = 5;
    float minWanderTime = 0;
    float fleeingDistance = 3;
    // Given to the navigation agent when the creature starts to flee.
    float fleeingSpeed = 7;
    float fleeingAngle = 20;
    float catchingTime = 3;
    int catchingLevel = 1;
};

}  // namespace IdleFramework
