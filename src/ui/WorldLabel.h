#pragma once

#include <string>

#include "platform/scene/Component.h"

// A text label floating in the world, such as the price over a pay spot. It keeps the text with the
// same calls as the renderer's label, so the two can be swapped once the renderer draws world text.
class WorldLabel : public platform::Component {
public:
    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

private:
    std::string text_;
};
