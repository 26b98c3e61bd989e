#pragma once

#include <map>
#include <string>

#include "platform/scene/Component.h"

// Named bool parameters of an animation controller, with the same calls as the engine's animator, so
// a door can be driven before the renderer plays animations.
class AnimationParameters : public platform::Component {
public:
    bool GetBool(const std::string& name) const {
        auto found = bools_.find(name);
        return found != bools_.end() && found->second;
    }
    void SetBool(const std::string& name, bool value) { bools_[name] = value; }

private:
    std::map<std::string, bool> bools_;
};
