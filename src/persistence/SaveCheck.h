#pragma once

#include <filesystem>
#include <ostream>

namespace IdleFramework {

// `menagerie save-check FILE`: reads a save text and prints how many entity records and keys it holds
// (exit code 0), or why it cannot be read (exit code 1).
int SaveCheck(const std::filesystem::path& file, std::ostream& out);

}  // namespace IdleFramework
