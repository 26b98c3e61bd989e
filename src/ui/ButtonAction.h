#pragma once

#include "platform/assets/FieldList.h"
#include "platform/scene/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEvent.h"

// Base of a component whose action runs when its button is clicked; subclasses put the action in
// Execute.
class ButtonAction : public platform::Component {
public:
    platform::Ref<platform::Button> button;

    // Concrete actions list these with f.Inherit<ButtonAction>().
    static void Fields(platform::FieldList<ButtonAction>& f) { f.Add("button", &ButtonAction::button); }

    virtual void Execute() {}
    // Fills an empty button with the one on the same object.
    virtual void OnValidate();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::Ref<platform::Button> listened_;
    platform::UiEvent<>::ListenerHandle listener_ = 0;
};
