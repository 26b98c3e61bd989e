#pragma once

#include <memory>

namespace platform {
class Texture;
}  // namespace platform
namespace IdleFramework {
class CreatureData;
}

// A species' sign on gates and stations: its first letter on its merge colour. Drawn once per look and
// shared by every sign that shows it. Main thread only.
std::shared_ptr<platform::Texture> SpeciesIcon(const IdleFramework::CreatureData& data);
