#pragma once

// Put in front of every file GCC 12 compiles (cmake/Warnings.cmake). That compiler's std::string,
// inlined at -O2 and above, reports overlaps its own replace code cannot make (-Wrestrict, GCC bug
// 105329) at plain lines such as `text = "0";` or `"+" + name`. Only the string header included here
// is exempt; a real overlap in the game's own code is still an error.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#include <string>
#pragma GCC diagnostic pop
