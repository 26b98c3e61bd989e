#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <string>
#include <vector>

#include "platform/assets/AssetsFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {

// How the primitive models move: a bob and lean while walking, a slow sway while idle.
struct ProceduralMotionSettings {
    static void Fields(FieldList<ProceduralMotionSettings>& f);

    std::string walkParameter = "WalkingSpeed";
    float walkThreshold = 0.1f;
    float bobHeight = 0.08f;
    float stepsPerUnit = 1.6f;  // bob cycles per unit walked
    float leanDegrees = 6.0f;
    float swayDegrees = 2.5f;
    float swayPerSecond = 0.6f;
};

// An animation controller: named float, int and bool parameters, a current state name per layer, and
// procedural motion of a body transform (the first child unless set) driven by them. Layer 0 switches
// between "Idle" and "Walk" by the walk parameter unless a state was set with Play.
class Animator : public Component {
public:
    static void Fields(FieldList<Animator>& f);

    static constexpr const char* kIdleState = "Idle";
    static constexpr const char* kWalkState = "Walk";

    float GetFloat(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    int GetInteger(const std::string& name) const;
    void SetInteger(const std::string& name, int value) { ints_[name] = value; }
    bool GetBool(const std::string& name) const;
    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    bool HasParameter(const std::string& name) const;

    const std::string& CurrentStateName(int layer = 0) const;
    bool IsInState(const std::string& state, int layer = 0) const { return CurrentStateName(layer) == state; }
    // Holds a state on a layer; for seconds > 0 it returns to the automatic state afterwards.
    void Play(const std::string& state, int layer = 0, float seconds = 0.0f);
    // Seconds in the current state of a layer.
    float StateTime(int layer = 0) const;

    // Playback speed of the procedural motion.
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    ProceduralMotionSettings& Motion() { return motion_; }
    const ProceduralMotionSettings& MotionSettings() const { return motion_; }
    void SetMotionSettings(const ProceduralMotionSettings& motion) { motion_ = motion; }
    void SetBody(Transform* body);
    Transform* Body() const;
    // An extra height of the body over its motion, for a hop or a bounce that a tween drives.
    float Lift() const { return lift_; }
    void SetLift(float metres) { lift_ = metres; }

    void Start() override;
    void Update() override;
    void OnDisable() override;
    // Advances states and motion; Update calls it with the frame's game time.
    void Advance(float deltaTime);

private:
    struct LayerState {
        std::string state = kIdleState;
        float time = 0;
        float heldFor = 0;  // > 0: seconds a played state still holds
        bool held = false;
    };
    LayerState& Layer(int layer);
    void ApplyMotion(float deltaTime);
    void CaptureRestPose();

    std::map<std::string, float> floats_;
    std::map<std::string, int> ints_;
    std::map<std::string, bool> bools_;
    std::vector<LayerState> layers_{1};
    ProceduralMotionSettings motion_;
    float speed_ = 1.0f;
    Ref<SceneObject> body_;
    glm::vec3 restPosition_{0.0f};
    glm::quat restRotation_{1, 0, 0, 0};
    bool restCaptured_ = false;
    float walkPhase_ = 0;
    float swayPhase_ = 0;
    float lift_ = 0;
};

}  // namespace platform
