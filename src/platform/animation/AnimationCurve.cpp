/*
 * Reads a curve at a given time by finding the two keys around it and blending their values and
 * slopes. Evaluate searches by bisection and does not sort, so whoever fills the keys must keep
 * them in time order.
 */
#include "platform/animation/AnimationCurve.h"

#include <algorithm>

#include "platform/assets/FieldList.h"

namespace platform {

void Keyframe::Fields(FieldList<Keyframe>& f) {
    f.Add("time", &Keyframe::time);
    f.Add("value", &Keyframe::value);
    f.Add("inTangent", &Keyframe::inTangent);
    f.Add("outTangent", &Keyframe::outTangent);
}

void AnimationCurve::Fields(FieldList<AnimationCurve>& f) {
    f.Add("keys", &AnimationCurve::keys);
}

AnimationCurve AnimationCurve::Linear(float time0, float value0, float time1, float value1) {
    // From (0, 0) to (2, 10) the slope is 5. Equal times give slope 0 instead of a division by
    // zero.
    const float slope = time1 != time0 ? (value1 - value0) / (time1 - time0) : 0.0f;
    return AnimationCurve{{Keyframe{time0, value0, 0, slope}, Keyframe{time1, value1, slope, 0}}};
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty())
        return 0.0f;
    if (time <= keys.front().time)
        return keys.front().value;
    if (time >= keys.back().time)
        return keys.back().value;
    // The checks above leave a time strictly between the first and last key, so the result has a
    // key before it and is not the end.
    const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& a = *(after - 1);
    const Keyframe& b = *after;
    const float span = b.time - a.time;
    if (span <= 0.0f)
        return b.value;
    const float t = (time - a.time) / span;
    const float t2 = t * t;
    const float t3 = t2 * t;
    // Slopes are per unit of time, so span scales them to t. With the keys (0, 0) and (2, 10) and
    // slopes of 5, time 1 gives 1.25 + 5 - 1.25 = 5.
    return (2 * t3 - 3 * t2 + 1) * a.value + (t3 - 2 * t2 + t) * span * a.outTangent +
           (-2 * t3 + 3 * t2) * b.value + (t3 - t2) * span * b.inTangent;
}

}  // namespace platform
