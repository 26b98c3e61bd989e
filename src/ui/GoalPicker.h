#pragma once

#include <string>

#include "platform/scene/Object.h"

namespace platform {
class Component;
class Scene;
class SceneObject;
}  // namespace platform

// The next thing worth buying once the tutorial is over, in this order: the next station whose species
// the player can already catch, the cheapest tile that opens a new species' nest, the upgrade that
// limits most (capacity while the rope is full, the hunting level a species on sale waits for, then
// catch speed and walking speed while they cost less than land), and else the cheapest tile.
struct Goal {
    enum class Kind { None, Station, Tile, Upgrade };

    Kind kind = Kind::None;
    // The pay spot (a station's or a tile's) or the upgrade.
    platform::Ref<platform::Component> what;
    // Where the compass points for it.
    platform::Ref<platform::SceneObject> place;
    float price = 0;
    std::string title;
    // The upgrade's level when it was picked: one more means it was bought.
    int level = 0;

    bool IsSet() const { return kind != Kind::None && what; }
    bool SameAs(const Goal& other) const { return kind == other.kind && what == other.what; }
    // Whether what it names was bought since it was picked.
    bool Reached() const;
};

Goal PickGoal(const platform::Scene& scene);
