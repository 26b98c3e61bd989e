/*
 * Eases the camera every frame towards its target's position plus the offset, which is stretched
 * while a reveal runs. Start puts it there at once, so the first frames show no glide from
 * wherever the scene placed it. Reveal merely refills revealLeft; LateUpdate counts it down, and
 * OffsetScale turns what is left into the stretch.
 */
#include "player/FollowCamera.h"

#include <algorithm>

#include "foundation/Smoothing.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "player/PlayerController.h"

using namespace platform;

namespace {

// Parts of a reveal, in fractions of its length: out quickly, hold, then back in.
constexpr float kRevealOut = 0.2f;
constexpr float kRevealIn = 0.35f;

float SmoothStep(float t) {
    t = glm::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

void FollowCamera::Reveal() {
    revealLeft = revealSeconds;
}

float FollowCamera::OffsetScale() const {
    if (revealLeft <= 0.0f || revealSeconds <= 0.0f)
        return 1.0f;
    const float done = 1.0f - revealLeft / revealSeconds;
    // The smaller ratio wins. With 2 seconds, 0.2 s in gives done 0.1, ratio 0.5 and scale 1.35;
    // the full 1.7 holds from 0.4 s to 1.3 s.
    const float out = SmoothStep(std::min(done / kRevealOut, (1.0f - done) / kRevealIn));
    return 1.0f + (revealScale - 1.0f) * out;
}

void FollowCamera::Start() {
    if (!target) {
        if (const PlayerController* player = GetScene().FindObjectOfType<PlayerController>())
            target = &player->GetSceneObject();
    }
    if (const SceneObject* followed = target.Get())
        GetTransform().SetPosition(followed->GetTransform().Position() + offset);
}

void FollowCamera::LateUpdate() {
    const SceneObject* followed = target.Get();
    if (!followed)
        return;
    Transform& own = GetTransform();
    revealLeft = std::max(0.0f, revealLeft - Time::deltaTime());
    const glm::vec3 wanted = followed->GetTransform().Position() + offset * OffsetScale();
    own.SetPosition(SmoothDamp(own.Position(), wanted, velocity, smoothTime, Time::deltaTime()));
}
