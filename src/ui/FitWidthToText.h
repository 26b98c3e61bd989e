#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {
template <typename T>
class FieldList;
class TextLabel;
}  // namespace platform

// Keeps a panel as wide as the text in it, for figures that grow and shrink (a pay spot's price): the
// label hangs from the panel's left edge (anchored there, pivot on its left) and gets the text's width;
// the panel gets the label's offset from that edge, the text's width and a margin after it.
class FitWidthToText : public platform::Component {
public:
    platform::Ref<platform::TextLabel> text;
    float margin = 32;  // canvas units after the text

    static void Fields(platform::FieldList<FitWidthToText>& f);
    void LateUpdate() override;

private:
    std::string fitted_;
    bool fittedOnce_ = false;
};
