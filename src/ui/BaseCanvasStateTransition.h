#pragma once

#include "platform/assets/DataAsset.h"

class BaseCanvasState;

// How a canvas state shows and hides its screen: an authored data asset shared by the states naming it.
class BaseCanvasStateTransition : public platform::DataAsset {
public:
    // At the state's creation, then on every entry and exit.
    virtual void Init(BaseCanvasState& /*state*/) {}
    virtual void Enter(BaseCanvasState& /*state*/) {}
    virtual void Exit(BaseCanvasState& /*state*/) {}

protected:
    BaseCanvasStateTransition() = default;
};
