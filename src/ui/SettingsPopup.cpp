/*
 * Binds sliders and buttons to the sound service's settings, with the service as the only store of
 * the values. Enabling hooks each control and records the hook, and disabling removes exactly
 * those. A player's change goes through ChangeSettings into the service, and ShowSettings copies
 * the service's values back to the controls, when the popup is about to show and on each frame
 * while it is open. The showing_ flag keeps that copying from running back into the service.
 */
#include "ui/SettingsPopup.h"

#include "platform/audio/AudioService.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"

using platform::audio::AudioService;
using platform::audio::AudioSettings;

namespace {

AudioService* Sound() {
    // Null when there is no current engine, and callers also handle an engine without the service.
    return platform::Engine::HasCurrent() ? AudioService::Of(platform::Engine::Current()) : nullptr;
}

AudioSettings CurrentSettings() {
    const AudioService* sound = Sound();
    return sound ? sound->Settings() : AudioSettings{};
}

template <typename Change>
void ChangeSettings(Change change) {
    AudioService* sound = Sound();
    if (!sound)
        return;
    // Changes a copy of the whole settings and hands it back, so the fields the change does not
    // touch keep their current values.
    AudioSettings settings = sound->Settings();
    change(settings);
    sound->SetSettings(settings);
}

std::string OnOff(const char* what, bool on) {
    return std::string(what) + (on ? ": On" : ": Off");
}

}  // namespace

void SettingsPopup::OnEnable() {
    PopupController<SettingsPopup>::OnEnable();
    Listen(openButton.Get(), &SettingsPopup::Open);
    Listen(muteButton.Get(), &SettingsPopup::ToggleMute);
    Listen(vibrationButton.Get(), &SettingsPopup::ToggleVibration);
    Listen(effectsSlider.Get(), &SettingsPopup::SetEffectsVolume);
    Listen(musicSlider.Get(), &SettingsPopup::SetMusicVolume);
}

void SettingsPopup::OnDisable() {
    // Works from the recorded controls, not the public fields, which may have been reassigned
    // since. The slider flag tells which type the stored component really is, so it must match the
    // control for the cast to be valid.
    for (const Hook& hook : hooks_) {
        platform::Component* control = hook.control.Get();
        if (control && hook.slider)
            static_cast<platform::Slider*>(control)->OnValueChanged().RemoveListener(hook.handle);
        else if (control)
            static_cast<platform::Button*>(control)->OnClick().RemoveListener(hook.handle);
    }
    // Emptied so that the next OnEnable starts afresh and no handle is removed twice.
    hooks_.clear();
    PopupController<SettingsPopup>::OnDisable();
}

void SettingsPopup::Listen(platform::Button* button, void (SettingsPopup::*action)()) {
    if (button)
        hooks_.push_back(
            {button, button->OnClick().AddListener([this, action] { (this->*action)(); }), false});
}

void SettingsPopup::Listen(platform::Slider* slider, void (SettingsPopup::*action)(float)) {
    if (slider) {
        hooks_.push_back({slider, slider->OnValueChanged().AddListener([this, action](float value) {
                              (this->*action)(value);
                          }),
                          true});
    }
}

void SettingsPopup::Open() {
    if (!open_)
        Show();
}

void SettingsPopup::OnWillShow() {
    open_ = true;
    ShowSettings();
}

void SettingsPopup::OnWillHide() {
    open_ = false;
}

// The M key mutes while the popup is open, too.
void SettingsPopup::Update() {
    if (open_)
        ShowSettings();
}

void SettingsPopup::ShowSettings() {
    const AudioSettings settings = CurrentSettings();
    // A value event raised by SetValue below lands in SetEffectsVolume or SetMusicVolume, which do
    // nothing while this is set. It must be cleared again before returning, or the sliders would
    // stop working for the player.
    showing_ = true;
    // Set even when unchanged: that also lays out the fill, which a value read from the file has not had.
    if (platform::Slider* slider = effectsSlider.Get())
        slider->SetValue(settings.effectsVolume);
    if (platform::Slider* slider = musicSlider.Get())
        slider->SetValue(settings.musicVolume);
    showing_ = false;
    // This runs every frame while open, so the text is set only when it differs.
    if (platform::TextLabel* label = muteLabel.Get(); label && label->Text() != OnOff("Mute", settings.muted))
        label->SetText(OnOff("Mute", settings.muted));
    if (platform::TextLabel* label = vibrationLabel.Get();
        label && label->Text() != OnOff("Vibration", settings.vibration))
        label->SetText(OnOff("Vibration", settings.vibration));
}

void SettingsPopup::SetEffectsVolume(float volume) {
    if (!showing_)
        ChangeSettings([volume](AudioSettings& settings) { settings.effectsVolume = volume; });
}

void SettingsPopup::SetMusicVolume(float volume) {
    if (!showing_)
        ChangeSettings([volume](AudioSettings& settings) { settings.musicVolume = volume; });
}

void SettingsPopup::ToggleMute() {
    ChangeSettings([](AudioSettings& settings) { settings.muted = !settings.muted; });
    // Refreshes the label at once, reading back what the service now holds.
    ShowSettings();
}

void SettingsPopup::ToggleVibration() {
    ChangeSettings([](AudioSettings& settings) { settings.vibration = !settings.vibration; });
    ShowSettings();
}
