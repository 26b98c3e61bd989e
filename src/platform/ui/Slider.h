#pragma once

#include "platform/assets/AssetsFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class RectTransform;

// A value between a minimum and a maximum shown by a fill rectangle (a progress bar), which the slider
// stretches from its left edge to the value. Interactable sliders follow the pointer while it is held.
class Slider : public Component {
public:
    static void Fields(FieldList<Slider>& f);

    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    void SetRange(float min, float max);
    void SetMinValue(float min) { SetRange(min, max_); }
    void SetMaxValue(float max) { SetRange(min_, max); }
    float Value() const { return value_; }
    void SetValue(float value);
    // 0 at the minimum, 1 at the maximum.
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }

    RectTransform* FillRect() const { return fill_.Get(); }
    void SetFillRect(RectTransform* fill);

    UiEvent<float>& OnValueChanged() { return onValueChanged_; }

    // Pointer dragging, from the event system.
    void SetValueFromScreenPoint(glm::vec2 screenPoint);

private:
    float Clamp(float value) const;
    void UpdateFill() const;

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
    bool interactable_ = true;
    Ref<RectTransform> fill_;
    UiEvent<float> onValueChanged_;
};

}  // namespace platform
