#pragma once

#include <filesystem>
#include <ostream>

namespace IdleFramework {

class SaveImplementation;

// `menagerie save-check FILE`: reads a save text the way the game's load does and prints how many
// entity records and keys it holds (exit code 0), or why the game would not take it (exit code 1).
// With the game's save manager, built in its scene, every value is also checked against what the
// entities' listeners read, as at load, and each number outside the range the game accepts is listed
// with the value the game reads instead; without one only the text and its layout are checked.
int SaveCheck(const std::filesystem::path& file, std::ostream& out, SaveImplementation* game = nullptr);

}  // namespace IdleFramework
