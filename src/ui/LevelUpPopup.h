#pragma once

#include "platform/events/Event.h"
#include "ui/PopupController.h"

namespace platform {
class TextLabel;
}  // namespace platform

// Asks the player to confirm a level-up: the economy holds the new level until then. Confirming raises
// the level and pays the level's reward. It opens by itself whenever the economy waits for a
// confirmation, also right after loading a save that stopped there.
class LevelUpPopup : public PopupController<LevelUpPopup> {
public:
    platform::Ref<platform::Button> confirmButton;
    platform::Ref<platform::TextLabel> levelText;
    platform::Ref<platform::TextLabel> rewardText;

    static void Fields(platform::FieldList<LevelUpPopup>& f);

    bool IsOpen() const { return open_; }
    void Confirm();

protected:
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnWillShow() override;

private:
    void OpenWhenWaiting();

    bool open_ = false;
    platform::Ref<platform::Component> economy_;
    platform::Event<>* economyEvent_ = nullptr;
    platform::ListenerId economyListener_ = 0;
    platform::Ref<platform::Button> listenedButton_;
    platform::UiEvent<>::ListenerHandle confirmListener_ = 0;
};
