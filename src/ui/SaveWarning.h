#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {
template <typename T>
class FieldList;
class SceneObject;
class TextLabel;
}  // namespace platform

// Shows, while it lasts, that the progress is not being saved and why (a read-only or full data folder),
// so a player does not play on believing it is kept. It hides again as soon as a save goes through.
class SaveWarning : public platform::Component {
public:
    static constexpr const char* kPrefix = "Progress is not being saved: ";

    platform::Ref<platform::SceneObject> panel;
    platform::Ref<platform::TextLabel> text;

    static void Fields(platform::FieldList<SaveWarning>& f);
    void Update() override;

private:
    std::string shownReason_;
};
