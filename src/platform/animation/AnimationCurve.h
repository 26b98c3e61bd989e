#pragma once

#include <vector>

namespace platform {

template <typename T>
class FieldList;

// One point of an authored curve with the slopes the curve leaves and enters it by.
struct Keyframe {
    static void Fields(FieldList<Keyframe>& f);

    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

// An authored curve: a value by time, cubic Hermite between keys in time order, and held flat before
// the first and after the last key. An empty curve reads 0 everywhere.
struct AnimationCurve {
    static void Fields(FieldList<AnimationCurve>& f);

    std::vector<Keyframe> keys;

    static AnimationCurve Constant(float value) { return AnimationCurve{{Keyframe{0, value, 0, 0}}}; }
    static AnimationCurve Linear(float time0, float value0, float time1, float value1);

    float Evaluate(float time) const;
};

}  // namespace platform
