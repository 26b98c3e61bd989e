/*
 * Shows the screen on entry and hides it on exit. A transition, when set, takes over completely,
 * and the canvas object is then not switched here.
 */
#include "ui/BaseCanvasState.h"

#include "platform/ui/Canvas.h"

using namespace platform;

void BaseCanvasState::Fields(FieldList<BaseCanvasState>& f) {
    f.Add("canvas", &BaseCanvasState::canvas);
    f.Add("transition", &BaseCanvasState::transition);
}

void BaseCanvasState::Awake() {
    // Fetched before Init, so the transition can already use the group there.
    if (SceneObject* screen = canvas.Get())
        canvasGroup = screen->GetComponent<CanvasGroup>();
    if (transition) {
        transition->Init(*this);
    } else if (SceneObject* screen = canvas.Get()) {
        screen->SetActive(false);
    }
}

void BaseCanvasState::EnterState() {
    State::EnterState();
    if (transition) {
        transition->Enter(*this);
    } else if (SceneObject* screen = canvas.Get()) {
        screen->SetActive(true);
    }
}

void BaseCanvasState::ExitState() {
    State::ExitState();
    if (transition) {
        transition->Exit(*this);
    } else if (SceneObject* screen = canvas.Get()) {
        screen->SetActive(false);
    }
}
