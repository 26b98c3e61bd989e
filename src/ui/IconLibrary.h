#pragma once

#include <memory>
#include <string>

namespace platform {
class Texture;
}  // namespace platform

// The game's icons by name (an upgrade's or a currency's "icon"), drawn once and shared. A name the
// library does not know still gets an icon: its first letter on a colour picked from the name.
namespace IconLibrary {

std::shared_ptr<platform::Texture> Get(const std::string& name);

// Whether the name draws a picture (an upgrade's tool, a species' animal) rather than a letter or a sign.
bool HasPicture(const std::string& name);

}  // namespace IconLibrary
