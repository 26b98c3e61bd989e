/*
 * Lists the authored settings of the animator and its procedural motion by name, and registers
 * Animator under its type name in the global component registry.
 */
#include "platform/animation/AnimationComponents.h"

#include "platform/animation/Animator.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/FieldList.h"

namespace platform {

// The quoted names are independent of the member names, so a member can be renamed in C++ while
// its listed name stays.
void ProceduralMotionSettings::Fields(FieldList<ProceduralMotionSettings>& f) {
    f.Add("walkParameter", &ProceduralMotionSettings::walkParameter);
    f.Add("walkThreshold", &ProceduralMotionSettings::walkThreshold);
    f.Add("bobHeight", &ProceduralMotionSettings::bobHeight);
    f.Add("stepsPerUnit", &ProceduralMotionSettings::stepsPerUnit);
    f.Add("leanDegrees", &ProceduralMotionSettings::leanDegrees);
    f.Add("swayDegrees", &ProceduralMotionSettings::swayDegrees);
    f.Add("swayPerSecond", &ProceduralMotionSettings::swayPerSecond);
}

// The body is the first child unless code sets another; parameters and states are run-time.
void Animator::Fields(FieldList<Animator>& f) {
    // Both go through getter and setter, so any check later added to a setter applies here too.
    f.Property("speed", &Animator::Speed, &Animator::SetSpeed);
    f.Property("motion", &Animator::MotionSettings, &Animator::SetMotionSettings);
}

void RegisterAnimationComponents() {
    ComponentRegistry::Global().Register<Animator>("Animator");
}

}  // namespace platform
