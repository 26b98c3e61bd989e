#pragma once

#include <gtest/gtest.h>

#include <glm/vec3.hpp>

namespace tweentest {

// Frames of an eighth of a second keep every sum of frame times exact.
inline constexpr float kFrame = 0.125f;

inline void ExpectVec(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

}  // namespace tweentest
