#include "player/CutawayCamera.h"

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"

bool CutawayCamera::Showing() const {
    const platform::Camera* camera = camera_.Get();
    return camera && camera->IsActiveAndEnabled();
}

void CutawayCamera::OnEnable() {
    if (!camera_)
        camera_ = GetComponent<platform::Camera>();
    shownFor_ = 0;
    skipped_ = false;
    Show(false);
}

void CutawayCamera::OnDisable() {
    Show(false);
}

void CutawayCamera::Update() {
    shownFor_ += platform::Time::deltaTime();
    // Only a press while it shows skips it; the press that starts a drag counts too, so a player who
    // wants to move gets the view back at once.
    if (Showing() && platform::Input::GetMouseButtonDown(0))
        skipped_ = true;
    Show(!skipped_ && shownFor_ >= delay);
}

void CutawayCamera::Show(bool shown) {
    if (platform::Camera* camera = camera_.Get(); camera && camera->Enabled() != shown)
        camera->SetEnabled(shown);
}
