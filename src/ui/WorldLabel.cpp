/*
 * Decides each frame whether a label in the world may be seen, and fades it accordingly.
 * LateUpdate first lets KeepOnScreen nudge a label that juts over an edge, then ClearAt tests its
 * screen rectangle against the screen, the player's body and the live blockers, and Fade moves the
 * alpha one step toward the answer. All tests share one measure: world corners projected to pixels
 * and boxed in an axis-aligned rectangle.
 */
#include "ui/WorldLabel.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "foundation/GameManager.h"
#include "foundation/PlayerAvatar.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"

namespace {

// The gap left between a nudged label and the screen edge.
constexpr float kEdgeMarginPixels = 6.0f;

// Rectangles take in the panels' soft shadows; touching at those does not count, or a label right beside
// the top bar would flicker as the camera drifts by a pixel.
constexpr float kOverlapPixels = 8.0f;

// Needs more than 8 pixels in common on both axes: 10 across and 5 down does not count. Separate
// rectangles give a negative difference and fail as well.
bool Overlap(const platform::RectTransform::Rect& a, const platform::RectTransform::Rect& b) {
    const glm::vec2 low = glm::max(a.min, b.min);
    const glm::vec2 high = glm::min(a.Max(), b.Max());
    return high.x - low.x > kOverlapPixels && high.y - low.y > kOverlapPixels;
}

bool Inside(const platform::RectTransform::Rect& inner, const platform::RectTransform::Rect& outer) {
    return outer.Contains(inner.min) && outer.Contains(inner.Max());
}

// The player's body on screen: the character's capsule from its feet to the top of its head.
constexpr float kBodyHeight = 2.0f;
// Applied to both sides along the camera's right axis, so the body is 0.9 wide from whatever
// direction it is seen.
constexpr float kBodyHalfWidth = 0.45f;

// Empty when there is no active player or when part of the body is not in front of the camera;
// ClearAt then skips the player test.
std::optional<platform::RectTransform::Rect> PlayerOnScreen(const platform::Camera& camera) {
    const GameManager* game = GameManager::Existing();
    const PlayerAvatar* player = game ? game->Player() : nullptr;
    if (!player || !player->IsActiveAndEnabled())
        return std::nullopt;
    const glm::vec3 feet = player->GetTransform().Position();
    const glm::vec3 side = camera.GetTransform().Rotation() * glm::vec3(kBodyHalfWidth, 0, 0);
    glm::vec2 low(0.0f), high(0.0f);
    int i = 0;
    for (const glm::vec3 corner : {feet - side, feet + side, feet + glm::vec3(0, kBodyHeight, 0) - side,
                                   feet + glm::vec3(0, kBodyHeight, 0) + side}) {
        const glm::vec3 screen = camera.WorldToScreenPoint(corner);
        // A point at or behind the camera has no usable screen position, so one such corner voids
        // the rectangle.
        if (screen.z <= 0)
            return std::nullopt;
        // The first corner seeds both limits; starting from zero would stretch the box to the
        // screen's origin.
        low = i == 0 ? glm::vec2(screen) : glm::min(low, glm::vec2(screen));
        high = i == 0 ? glm::vec2(screen) : glm::max(high, glm::vec2(screen));
        ++i;
    }
    return platform::RectTransform::Rect{low, high - low};
}

}  // namespace

void WorldLabel::Awake() {
    group_ = GetComponent<platform::CanvasGroup>();
    if (!group_)
        group_ = &GetSceneObject().AddComponent<platform::CanvasGroup>();
    // The place every nudge is undone to, read once before any nudge happens.
    placedAt_ = GetTransform().LocalPosition();
}

// Writes bounds only on success. It fails without a RectTransform or when a corner is not in front
// of the camera.
bool WorldLabel::ScreenBounds(const platform::Camera& camera, platform::RectTransform::Rect& bounds) const {
    const platform::RectTransform* rect = GetComponent<platform::RectTransform>();
    const platform::Canvas* canvas = GetComponent<platform::Canvas>();
    if (!rect)
        return false;
    const platform::Transform& placement = GetTransform();
    // Drawn as the renderer draws a world canvas: turned to face the camera when it is a billboard.
    glm::mat4 toWorld = placement.LocalToWorldMatrix();
    // A billboard takes the camera's rotation in place of its own but keeps its position and world
    // scale; using the plain matrix would measure a shape that is not on screen.
    if (canvas && canvas->Billboard()) {
        toWorld = glm::translate(glm::mat4(1.0f), placement.Position()) *
                  glm::mat4_cast(camera.GetTransform().Rotation()) *
                  glm::scale(glm::mat4(1.0f), placement.LossyScale());
    }
    const platform::RectTransform::Rect local = rect->GetRect();
    const glm::vec2 corners[4] = {
        local.min, {local.min.x, local.Max().y}, local.Max(), {local.Max().x, local.min.y}};
    glm::vec2 low(0.0f), high(0.0f);
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 screen = camera.WorldToScreenPoint(glm::vec3(toWorld * glm::vec4(corners[i], 0, 1)));
        if (screen.z <= 0)
            return false;
        const glm::vec2 point(screen);
        low = i == 0 ? point : glm::min(low, point);
        high = i == 0 ? point : glm::max(high, point);
    }
    bounds = {low, high - low};
    return true;
}

// Measures afresh, so it is right after the label has moved; false without a main camera.
bool WorldLabel::Clear() const {
    const platform::Camera* camera = platform::Camera::Main();
    platform::RectTransform::Rect bounds;
    return camera && ScreenBounds(*camera, bounds) && ClearAt(bounds);
}

// A label partly off screen fails at once, before the player and the blockers are looked at.
bool WorldLabel::ClearAt(const platform::RectTransform::Rect& bounds) const {
    if (!Inside(bounds, {glm::vec2(0.0f), platform::Screen::Size()}))
        return false;
    // A label in front of the player's character would hide the one figure the player steers.
    if (const platform::Camera* camera = platform::Camera::Main()) {
        if (const auto body = PlayerOnScreen(*camera); body && Overlap(bounds, *body))
            return false;
    }
    for (const WorldLabelBlocker* blocker : GetScene().Live().Of<WorldLabelBlocker>()) {
        const platform::RectTransform* area = blocker->GetComponent<platform::RectTransform>();
        if (area && blocker->IsActiveAndEnabled() && Overlap(bounds, area->ScreenRect()))
            return false;
    }
    return true;
}

// Returns the rectangle if the label stayed put, and nothing if it was moved or could not be
// measured.
std::optional<platform::RectTransform::Rect> WorldLabel::KeepOnScreen(const platform::Camera& camera) {
    // Undone first, so each frame's shift starts from the label's own place and shifts do not add
    // up.
    if (slid_) {
        GetTransform().SetLocalPosition(placedAt_);
        slid_ = false;
    }
    platform::RectTransform::Rect bounds;
    const glm::vec2 screen = platform::Screen::Size();
    if (!ScreenBounds(camera, bounds))
        return std::nullopt;
    // A label whose centre is off screen is not dragged in; ClearAt then rejects it and it fades.
    if (!platform::RectTransform::Rect{glm::vec2(0.0f), screen}.Contains(bounds.Center()))
        return bounds;
    const glm::vec2 low = bounds.min - kEdgeMarginPixels;
    const glm::vec2 high = bounds.Max() + kEdgeMarginPixels;
    // On a screen 1000 wide, a left edge at -10 gives a shift of 16 and ends at 6; a right edge at
    // 1004 gives -10 and ends at 994. Vertically only the low-y edge pushes.
    const glm::vec2 shift(std::max(0.0f, -low.x) - std::max(0.0f, high.x - screen.x), std::max(0.0f, -low.y));
    if (shift == glm::vec2(0.0f))
        return bounds;
    const glm::vec3 at = camera.WorldToScreenPoint(GetTransform().Position(), screen);
    // The depth is kept, so the label slides sideways to the view rather than toward or away from
    // it.
    GetTransform().SetPosition(camera.ScreenToWorldPoint(glm::vec3(glm::vec2(at) + shift, at.z), screen));
    slid_ = true;
    // The measured rectangle no longer holds after the move, so the caller has to measure again.
    return std::nullopt;
}

void WorldLabel::Fade(bool shown) {
    platform::CanvasGroup* group = group_.Get();
    if (!group)
        return;
    const float target = shown ? 1.0f : 0.0f;
    // Unscaled time keeps the fade going when game time is slowed or stopped. With fadeSeconds
    // 0.2, a 0.02 second frame moves the alpha by 0.1; zero or less jumps straight to the target.
    const float step = fadeSeconds > 0 ? platform::Time::unscaledDeltaTime() / fadeSeconds : 1.0f;
    const float alpha = group->Alpha();
    // Clamped to the target from either side, so a long frame cannot overshoot.
    group->SetAlpha(target > alpha ? std::min(target, alpha + step) : std::max(target, alpha - step));
}

void WorldLabel::LateUpdate() {
    const platform::Camera* camera = platform::Camera::Main();
    const auto bounds = camera ? KeepOnScreen(*camera) : std::nullopt;
    // Reuses the rectangle when it still holds and otherwise measures again through Clear. Without
    // a camera that yields false, so the label fades out.
    Fade(bounds ? ClearAt(*bounds) : Clear());
}
