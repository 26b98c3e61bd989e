#include "ui/ButtonAction.h"

#include "platform/ui/Button.h"

using namespace platform;

void ButtonAction::OnValidate() {
    if (!button)
        button = GetComponent<Button>();
}

// Scenes are authored as files, without an editing pass that would validate them.
void ButtonAction::Awake() {
    OnValidate();
}

void ButtonAction::OnEnable() {
    if (Button* target = button.Get()) {
        listened_ = target;
        listener_ = target->OnClick().AddListener([this] { Execute(); });
    }
}

void ButtonAction::OnDisable() {
    if (Button* target = listened_.Get())
        target->OnClick().RemoveListener(listener_);
    listened_ = nullptr;
}
