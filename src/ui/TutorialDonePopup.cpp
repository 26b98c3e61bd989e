/*
 * Opens a popup with confetti when the onboarding manager reports the tutorial done. Start
 * subscribes to that event and OnDestroy unsubscribes, while the button's listener lives only
 * between OnEnable and OnDisable. Open and Close are guarded by open_, so a repeated signal while
 * the popup is up neither shows it again nor adds more confetti.
 */
#include "ui/TutorialDonePopup.h"

#include <algorithm>
#include <vector>

#include "foundation/PlayerAvatar.h"
#include "onboarding/OnboardingManager.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/SceneObject.h"

namespace {

// Seconds until every particle of a spawned burst has faded.
float FadedAfter(platform::SceneObject& burst) {
    std::vector<platform::ParticleEffect*> particles;
    burst.GetComponentsInChildren(particles, true);
    // Takes the longest emitter, since they share one object's lifetime: durations of 1 and 3 give
    // 3. No emitters gives 0.
    float seconds = 0;
    for (const platform::ParticleEffect* emitter : particles)
        seconds = std::max(seconds, emitter->TotalDuration());
    return seconds;
}

}  // namespace

void TutorialDonePopup::Start() {
    OnboardingManager* tutorial = OnboardingManager::Instance();
    if (!tutorial)
        return;
    // Held as a reference so that OnDestroy can skip the removal if the manager has gone first.
    tutorial_ = tutorial;
    platform::Ref<TutorialDonePopup> self(this);
    tutorialListener_ = tutorial->onTutorialDone.AddListener([self] {
        if (self)
            self->Open();
    });
}

void TutorialDonePopup::OnDestroy() {
    if (auto* tutorial = static_cast<OnboardingManager*>(tutorial_.Get()))
        tutorial->onTutorialDone.RemoveListener(tutorialListener_);
}

void TutorialDonePopup::OnEnable() {
    PopupController<TutorialDonePopup>::OnEnable();
    if (platform::Button* button = continueButton.Get()) {
        listenedButton_ = button;
        continueListener_ = button->OnClick().AddListener([this] { Close(); });
    }
}

void TutorialDonePopup::OnDisable() {
    PopupController<TutorialDonePopup>::OnDisable();
    if (platform::Button* button = listenedButton_.Get())
        button->OnClick().RemoveListener(continueListener_);
    listenedButton_ = nullptr;
}

void TutorialDonePopup::Open() {
    if (open_)
        return;
    open_ = true;
    Show();
    BurstConfetti();
}

void TutorialDonePopup::Close() {
    if (!open_)
        return;
    open_ = false;
    Hide();
}

void TutorialDonePopup::BurstConfetti() {
    const PlayerAvatar* player = GetScene().FindObjectOfType<PlayerAvatar>();
    // Without a template or a player there is no burst, but the popup is already showing by then.
    if (confetti.IsEmpty() || !player)
        return;
    const glm::vec3 centre = player->GetTransform().Position();
    // One burst at the character and one to each side along the world's x axis: at x = 10 with a
    // spread of 2.5 they go off at 10, 7.5 and 12.5.
    for (const glm::vec3 offset :
         {glm::vec3(0.0f), glm::vec3(-confettiSpread, 0, 0), glm::vec3(confettiSpread, 0, 0)}) {
        platform::SceneObject& burst =
            GetScene().Instantiate(confetti, centre + offset, glm::quat(1, 0, 0, 0));
        // Each burst is scheduled for removal as it is made, so nothing has to keep track of it
        // after the popup closes.
        GetScene().Destroy(burst, FadedAfter(burst));
    }
}
