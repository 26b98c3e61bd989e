/*
 * Checks the easing curves in two ways: chosen points are compared with a table of expected
 * values, and a loop over the enum tests the ends of each curve and inputs outside 0 to 1. The
 * table pins the shape between the ends, which the loop does not look at.
 */
#include <gtest/gtest.h>

#include "platform/tween/Ease.h"

using namespace platform;

namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

// Reference values from the textbook formulas of each curve.
constexpr EaseCase kCases[] = {
    {Ease::Linear, 0.25f, 0.25f},
    {Ease::InSine, 0.5f, 0.2928932f},
    {Ease::OutSine, 0.5f, 0.7071068f},
    {Ease::InOutSine, 0.25f, 0.1464466f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.75f, 0.96875f},
    {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.25f, 0.015625f},
    {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.75f, 0.984375f},
    {Ease::InCirc, 0.5f, 0.1339746f},
    {Ease::OutCirc, 0.5f, 0.8660254f},
    {Ease::InOutCirc, 0.25f, 0.0669873f},
    {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.25f, -0.0996818f},
    {Ease::InElastic, 0.5f, -0.015625f},
    {Ease::OutElastic, 0.3f, 0.875f},
    {Ease::InOutElastic, 0.25f, 0.0119694f},
    {Ease::InOutElastic, 0.75f, 0.9880306f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::OutBounce, 0.9f, 0.988125f},
    {Ease::InOutBounce, 0.25f, 0.1171875f},
};

}  // namespace

// The expected values are rounded to about seven decimals, hence the tolerance. As an example,
// InOutQuad at 0.75 gives 1 - 2 * 0.25 * 0.25 = 0.875.
TEST(Ease, MatchesReferenceValues) {
    for (const EaseCase& c : kCases) {
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
    }
}

TEST(Ease, EveryCurveRunsFromZeroToOneAndClampsOutsideThat) {
    // Relies on the enum running from 0 without gaps and on InOutBounce being its last value; a
    // curve added after it would not be visited.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_NEAR(EvaluateEase(ease, 0.0f), 0.0f, 1e-6f) << i;
        EXPECT_NEAR(EvaluateEase(ease, 1.0f), 1.0f, 1e-6f) << i;
        // Compared exactly, because an input outside the range must give the very same result as
        // the nearest end. The ends themselves may be off by rounding.
        EXPECT_EQ(EvaluateEase(ease, -2.0f), EvaluateEase(ease, 0.0f)) << i;
        EXPECT_EQ(EvaluateEase(ease, 3.0f), EvaluateEase(ease, 1.0f)) << i;
    }
}
