#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Template.h"
#include "ui/PopupController.h"

// The closing moment of the tutorial: when its last step is done the popup opens and confetti bursts
// around the player's character; the button lets the player play on.
class TutorialDonePopup : public PopupController<TutorialDonePopup> {
public:
    platform::Ref<platform::Button> continueButton;
    platform::Template confetti;
    // How far from the character the side bursts go off, in metres.
    float confettiSpread = 2.5f;

    static void Fields(platform::FieldList<TutorialDonePopup>& f);

    bool IsOpen() const { return open_; }
    void Open();
    void Close();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void BurstConfetti();

    bool open_ = false;
    platform::Ref<platform::Component> tutorial_;
    platform::ListenerId tutorialListener_ = 0;
    platform::Ref<platform::Button> listenedButton_;
    platform::UiEvent<>::ListenerHandle continueListener_ = 0;
};
