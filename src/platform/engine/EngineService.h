#pragma once

namespace platform {

// A server the engine drives at fixed points of the frame (input, physics, navigation, rendering).
// Services register with the Engine and are called in registration order.
class EngineService {
public:
    virtual ~EngineService() = default;

    // Start of the frame, before any physics step: read input.
    virtual void BeginFrame() {}
    // One physics step of fixedDeltaTime, after the components' FixedUpdate: simulate, then report
    // trigger and contact callbacks.
    virtual void PhysicsStep(float /*fixedDeltaTime*/) {}
    // After the frame's destructions: crowd simulation and other late bookkeeping.
    virtual void EndFrame(float /*deltaTime*/) {}
    // Windowed runs only.
    virtual void Render() {}
    // True while the next step would wait for work on another thread (a scene file being read): a
    // window draws without stepping until it is done, so its steps match a headless run's.
    virtual bool HoldsStep() const { return false; }
};

}  // namespace platform
