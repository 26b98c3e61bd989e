#pragma once

#include <cstdint>

// The four edges of a land tile, also the indices of its neighbours and walls.
enum class Direction : int32_t { N = 0, E = 1, S = 2, W = 3 };
