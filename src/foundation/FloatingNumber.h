#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {
template <typename T>
class FieldList;
class CanvasGroup;
class Scene;
class Template;
class TextLabel;
}  // namespace platform

// Coins spent step by step, shown as one figure at most every so often rather than one per step.
class SpendTally {
public:
    static constexpr float kEverySeconds = 0.5f;

    // Adds a step; answers the figure to show now (the steps since the last one), or 0 to wait.
    float Add(float spent, float now, bool last) {
        pending_ += spent;
        if (pending_ <= 0 || (!last && now - shownAt_ < kEverySeconds))
            return 0;
        shownAt_ = now;
        const float shown = pending_;
        pending_ = 0;
        return shown;
    }

private:
    float pending_ = 0;
    float shownAt_ = -1e9f;
};

// A figure that rises over the world and fades ("+40" over the cashier, "-60" over a pay spot), then goes.
class FloatingNumber : public platform::Component {
public:
    platform::Ref<platform::TextLabel> label;
    platform::Ref<platform::CanvasGroup> group;
    float rise = 1.6f;
    float seconds = 1.2f;

    static void Fields(platform::FieldList<FloatingNumber>& f);

    // A copy of the template at the place, showing the text; nothing without a template.
    static void Spawn(platform::Scene& scene, const platform::Template& floating, glm::vec3 at,
                      const std::string& text);

protected:
    void Start() override;
};
