#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// The deepest nesting of objects and arrays in a JSON text, counted in one pass without recursion;
// brackets inside strings do not count. Meant for a text before it is parsed, so that a file nested
// thousands deep is refused before a recursive reader (or the recursive copy and destruction of what
// it built) can exhaust the stack. A malformed text still gives a count; the parser then reports it.
std::size_t JsonNestingDepth(std::string_view text);

}  // namespace platform
