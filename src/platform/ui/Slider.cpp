/*
 * Keeps a value inside its range and mirrors it in a fill rectangle. Changes to value, range or
 * rounding end in SetValue, which clamps, stores, moves the fill and then tells listeners.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/ui/RectTransform.h"

namespace platform {

void Slider::SetRange(float min, float max) {
    min_ = min;
    max_ = max < min ? min : max;
    SetValue(value_);
}

float Slider::Clamp(float value) const {
    // NaN would pass through the clamp and spoil the fill's anchors, so any non-finite value
    // becomes the minimum.
    if (!std::isfinite(value))
        value = min_;
    value = glm::clamp(value, min_, max_);
    return wholeNumbers_ ? std::round(value) : value;
}

void Slider::SetValue(float value) {
    const float clamped = Clamp(value);
    const bool changed = clamped != value_;
    value_ = clamped;
    UpdateFill();
    // Listeners run last, so they see the new value and fill; setting an equal value stays silent.
    if (changed)
        onValueChanged_.Invoke(value_);
}

float Slider::NormalizedValue() const {
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(glm::mix(min_, max_, normalized));
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    SetValue(value_);
}

void Slider::SetFillRect(RectTransform* fill) {
    fill_ = fill;
    UpdateFill();
}

void Slider::UpdateFill() const {
    RectTransform* fill = fill_.Get();
    if (!fill)
        return;
    // The right anchor carries the value: 4 in a range of 0 to 10 fills the left 0.4 of the
    // parent. Zero offset and size delta leave the anchors alone to set the size.
    fill->SetAnchors({0.0f, 0.0f}, {NormalizedValue(), 1.0f});
    fill->SetAnchoredPosition(glm::vec2(0.0f));
    fill->SetSizeDelta(glm::vec2(0.0f));
    fill->SetPivot({0.0f, 0.5f});
}

void Slider::SetValueFromScreenPoint(glm::vec2 screenPoint) {
    const RectTransform* rect = GetComponent<RectTransform>();
    glm::vec2 local;
    if (!rect || !rect->ScreenPointToLocal(screenPoint, local))
        return;
    const RectTransform::Rect box = rect->GetRect();
    if (box.size.x <= 0)
        return;
    SetNormalizedValue(glm::clamp((local.x - box.min.x) / box.size.x, 0.0f, 1.0f));
}

}  // namespace platform
