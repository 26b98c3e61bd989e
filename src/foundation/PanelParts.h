#pragma once

#include <string>
#include <utility>

#include "platform/scene/Object.h"

namespace platform {
class SceneObject;
class TextLabel;
}  // namespace platform

// Setters for the parts of a panel or an overlay that a scene may leave out: a missing part (an empty
// reference, an object gone) is skipped.

// Sets the object's own active flag, only when it changes.
void Show(platform::SceneObject* object, bool active);
void SetText(platform::TextLabel* label, std::string text);

inline void Show(const platform::Ref<platform::SceneObject>& object, bool active) {
    Show(object.Get(), active);
}
inline void SetText(const platform::Ref<platform::TextLabel>& label, std::string text) {
    SetText(label.Get(), std::move(text));
}
