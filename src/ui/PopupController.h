/*
 * Registers one instance per T and drives the overlay's alpha and raycast blocking. Awake
 * registers the popup and hides it at once; Show and Hide go through Toggle, which stops a running
 * fade and then either sets the end state or leaves it to Animate. Only the animated path calls
 * the will/did hooks and raises the events. A derived class that overrides Awake, OnEnable or
 * OnDisable must call the base version, or it loses the registration or the close button's
 * handling.
 */
#pragma once

#include "platform/assets/EventField.h"
#include "platform/assets/FieldList.h"
#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

// Base of a popup window of which a scene holds one per type T (T derives from PopupController<T>).
// The overlay is its root: faded in and out, blocking input while shown. Concrete popups fill in the
// will/did hooks; scenes listen to onShow (an animated show starts) and onHide (an animated hide ended).
template <typename T>
class PopupController : public platform::Component {
public:
    static constexpr float kFadeSeconds = 0.6f;

    platform::Event<> onShow;
    platform::Event<> onHide;

    static T* Instance() { return instance_.Get(); }

    // Concrete popups list these with f.Inherit<PopupController<T>>().
    static void Fields(platform::FieldList<PopupController>& f) {
        f.Add("overlay", &PopupController::overlay);
        f.Add("closeButton", &PopupController::closeButton);
        f.Add("onShow", &PopupController::onShow);
        f.Add("onHide", &PopupController::onHide);
    }

    void Show() { Toggle(true, false); }
    void Show(bool instant) { Toggle(true, instant); }
    void Hide() { Toggle(false, false); }
    void Hide(bool instant) { Toggle(false, instant); }
    void Toggle(bool visible, bool instant);

    void SetOverlay(platform::CanvasGroup* group) { overlay = group; }
    void SetCloseButton(platform::Button* button) { closeButton = button; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // The click listener calls this virtually, so an override decides what the close button does.
    virtual void OnCloseButtonClicked() { Hide(); }
    virtual void OnWillShow() {}
    virtual void OnDidShow() {}
    virtual void OnWillHide() {}
    virtual void OnDidHide() {}

    platform::Ref<platform::CanvasGroup> overlay;
    platform::Ref<platform::Button> closeButton;

private:
    void Animate(bool visible);

    // A static of a class template exists once per instantiation, so popups of different types do
    // not displace each other.
    static inline platform::Ref<T> instance_;
    platform::Ref<platform::Button> listenedButton_;
    platform::UiEvent<>::ListenerHandle closeListener_ = 0;
};

template <typename T>
void PopupController<T>::Awake() {
    // A duplicate destroys its own object and returns before registering, so the first popup stays
    // the instance.
    if (T* existing = Instance(); existing && existing != this) {
        GetScene().Destroy(GetSceneObject());
        return;
    }
    instance_ = static_cast<T*>(this);
    // Instant, so starting a scene runs no hide hooks and raises no onHide.
    Toggle(false, true);
}

template <typename T>
void PopupController<T>::OnEnable() {
    if (platform::Button* button = closeButton.Get()) {
        // Kept because SetCloseButton may replace closeButton while this is enabled: OnDisable
        // must remove the listener from the old button. The new one is listened to from the next
        // OnEnable.
        listenedButton_ = button;
        closeListener_ = button->OnClick().AddListener([this] { OnCloseButtonClicked(); });
    }
}

template <typename T>
void PopupController<T>::OnDisable() {
    if (platform::Button* button = listenedButton_.Get())
        button->OnClick().RemoveListener(closeListener_);
    listenedButton_ = nullptr;
}

template <typename T>
void PopupController<T>::Toggle(bool visible, bool instant) {
    platform::CanvasGroup* group = overlay.Get();
    // Without an overlay a request has no effect at all: no hooks and no events.
    if (!group)
        return;
    // A fade still running would otherwise finish over this request and undo it.
    platform::Tweens().Kill(group);
    if (!instant) {
        Animate(visible);
        return;
    }
    group->SetBlocksRaycasts(visible);
    group->SetAlpha(visible ? 1.0f : 0.0f);
}

template <typename T>
void PopupController<T>::Animate(bool visible) {
    // The current state is not checked, so showing a popup that is already shown runs OnWillShow
    // and onShow again.
    platform::CanvasGroup& group = *overlay;
    if (visible) {
        // Input is blocked from the start of the fade-in until the end of the fade-out, so clicks
        // do not reach what lies behind a half-visible popup.
        group.SetBlocksRaycasts(true);
        // Runs before the fade starts, so a popup can fill in its texts before they become
        // visible.
        OnWillShow();
        onShow.Invoke();
    } else {
        OnWillHide();
    }
    platform::Ref<platform::CanvasGroup> target(group);
    platform::Ref<PopupController> self(this);
    // Reads the current alpha as the start, so a Hide at alpha 0.5 fades down from there without a
    // jump to 1.
    platform::DOFloat([target] { return target ? target->Alpha() : 0.0f; },
                      [target](float alpha) {
                          if (target)
                              target->SetAlpha(alpha);
                      },
                      visible ? 1.0f : 0.0f, kFadeSeconds)
        .SetTarget(&group)
        .SetLink(group.GetSceneObject())
        .OnComplete([self, target, visible] {
            // The fade ends on a later frame, when the popup may already be gone.
            if (!self)
                return;
            if (visible) {
                self->OnDidShow();
                return;
            }
            // Released before the hook and the event, so code reacting to the hide finds input
            // free again.
            if (target)
                target->SetBlocksRaycasts(false);
            self->OnDidHide();
            self->onHide.Invoke();
        });
}
