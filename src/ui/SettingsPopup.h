#pragma once

#include <vector>

#include "platform/ui/UiEvent.h"
#include "ui/PopupController.h"

namespace platform {
class Slider;
class TextLabel;
}  // namespace platform

// The sound settings: effects and music volume, mute and vibration. The gear button on the HUD opens it;
// every change is applied at once and kept in the preferences by the sound service. Without a sound
// service (a run with no sound) the controls show the defaults and change nothing.
class SettingsPopup : public PopupController<SettingsPopup> {
public:
    static void Fields(platform::FieldList<SettingsPopup>& f);

    platform::Ref<platform::Button> openButton;
    platform::Ref<platform::Slider> effectsSlider;
    platform::Ref<platform::Slider> musicSlider;
    platform::Ref<platform::Button> muteButton;
    platform::Ref<platform::TextLabel> muteLabel;
    platform::Ref<platform::Button> vibrationButton;
    platform::Ref<platform::TextLabel> vibrationLabel;

    bool IsOpen() const { return open_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnWillShow() override;
    void OnWillHide() override;

private:
    struct Hook {
        platform::Ref<platform::Component> control;
        uint64_t handle = 0;
        bool slider = false;
    };

    void Open();
    void ShowSettings();
    void SetEffectsVolume(float volume);
    void SetMusicVolume(float volume);
    void ToggleMute();
    void ToggleVibration();
    void Listen(platform::Button* button, void (SettingsPopup::*action)());
    void Listen(platform::Slider* slider, void (SettingsPopup::*action)(float));

    bool open_ = false;
    // Set while the controls are being filled in, so filling them in is not taken for the player's change.
    bool showing_ = false;
    std::vector<Hook> hooks_;
};
