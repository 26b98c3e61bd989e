#include "autoplay/Steering.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "autoplay/AutoplayInput.h"
#include "autoplay/StandingPoints.h"
#include "land/TileUnlockInteractionTrigger.h"
#include "land/UnlockController.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventSystem.h"
#include "player/PlayerController.h"
#include "player/TouchJoystick.h"

namespace app {

namespace {

// Frames between two path plans towards the same goal (creatures and coins move).
constexpr uint64_t kPlanFrames = 30;
// Less progress than this over kStuckSeconds while walking means the way is blocked.
constexpr float kStuckDistance = 0.4f;
constexpr double kStuckSeconds = 2.5;
// Near a creature the bot stays put while it is this close; the sight cone's half angle leaves this
// much room to turn.
constexpr float kSightReach = 4.0f;
constexpr float kSightHalfAngle = 25.0f;
// A short drag turns the character on the spot more than it walks.
constexpr float kTurnDrag = 0.15f;

}  // namespace

bool Steering::Walk(uint64_t nextFrame, glm::vec3 position, const Goal& goal) {
    if (goal.inSight && KeepInSight(nextFrame, position, goal))
        return true;
    if (goal.aim == Aim::None || GroundDistance(position, goal.point) <= goal.arrive) {
        input_.ReleaseStick(nextFrame);
        path_.Clear();
        return true;
    }
    if (nextFrame >= nextPlan_) {
        nextPlan_ = nextFrame + kPlanFrames;
        avoid_ = PaySpotsToAvoid(goal);
        if (!path_.Plan(position, goal.point, kReach, avoid_)) {
            input_.ReleaseStick(nextFrame);
            return false;
        }
    }
    const glm::vec2 heading = SteerClear(position, path_.Heading(position));
    if (heading == glm::vec2(0.0f)) {
        input_.ReleaseStick(nextFrame);
        return true;
    }
    Steer(nextFrame, DragFor(heading));
    return MakingHeadway(position, goal);
}

void Steering::RestartProgressCheck(glm::vec3 position) {
    checkPosition_ = position;
    checkTime_ = engine_.GetClock().Time();
}

// Near the creature: stand still while it is in the cone, else turn towards it with a short drag.
bool Steering::KeepInSight(uint64_t nextFrame, glm::vec3 position, const Goal& goal) {
    const float distance = GroundDistance(position, goal.point);
    if (distance > kSightDistance && !(input_.StickHeld() == false && distance < kSightReach))
        return false;
    const glm::vec3 offset = goal.point - position;
    const glm::vec2 toCreature = glm::normalize(glm::vec2(offset.x, offset.z) + glm::vec2(1e-5f));
    glm::vec3 facing(0.0f, 0.0f, 1.0f);
    if (auto* player = engine_.GetScene().FindObjectOfType<PlayerController>()) {
        const platform::SceneObject* body = player->character.Get();
        facing = body ? body->GetTransform().Forward() : player->GetTransform().Forward();
    }
    const glm::vec2 ahead = glm::normalize(glm::vec2(facing.x, facing.z) + glm::vec2(1e-5f));
    const float angle = glm::degrees(std::acos(glm::clamp(glm::dot(ahead, toCreature), -1.0f, 1.0f)));
    path_.Clear();
    if (angle <= kSightHalfAngle) {
        input_.ReleaseStick(nextFrame);
        return true;
    }
    Steer(nextFrame, DragFor(toCreature) * kTurnDrag);
    return true;
}

// The pay spots other than the goal that still take money: walking over one would spend it.
std::vector<PathFollower::Circle> Steering::PaySpotsToAvoid(const Goal& goal) const {
    std::vector<PathFollower::Circle> avoid;
    auto add = [&](const InteractionController& spot, bool paying) {
        if (!paying || !spot.IsActiveAndEnabled())
            return;
        const glm::vec3 centre = standingPoints_.At(spot);
        if (goal.aim != Aim::None && GroundDistance(centre, goal.point) < 0.5f)
            return;  // the one the bot walks to
        const auto* volume = spot.GetSceneObject().GetComponent<platform::SphereCollider>();
        avoid.push_back({centre, volume ? volume->Radius() : 1.5f});
    };
    std::vector<UnlockController*> paySpots;
    engine_.GetScene().FindObjectsOfType(paySpots);
    for (const UnlockController* spot : paySpots)
        add(*spot, spot->cost.amount > 0);
    std::vector<TileUnlockInteractionTrigger*> tileSpots;
    engine_.GetScene().FindObjectsOfType(tileSpots);
    for (const TileUnlockInteractionTrigger* spot : tileSpots)
        add(*spot, !spot->Unlocked());
    return avoid;
}

// Close to a pay spot it does not mean to pay at, the walk slides round its edge, as a person steps
// round a puddle: the part of the heading that points into the circle is turned along it.
glm::vec2 Steering::SteerClear(glm::vec3 position, glm::vec2 heading) const {
    constexpr float kClearance = 1.2f;
    if (heading == glm::vec2(0.0f))
        return heading;
    for (const PathFollower::Circle& circle : avoid_) {
        const glm::vec2 out(position.x - circle.centre.x, position.z - circle.centre.z);
        const float distance = glm::length(out);
        if (distance >= circle.radius + kClearance || distance < 1e-3f)
            continue;
        const glm::vec2 outward = out / distance;
        const float inward = glm::dot(heading, -outward);
        if (inward > 0.0f)
            heading += outward * (inward + 0.3f);
    }
    const float length = glm::length(heading);
    return length > 1e-4f ? heading / length : glm::vec2(0.0f);
}

// Checked every few seconds of walking; a hunt may circle its creature without getting stuck.
bool Steering::MakingHeadway(glm::vec3 position, const Goal& goal) {
    const double now = engine_.GetClock().Time();
    if (now - checkTime_ < kStuckSeconds)
        return true;
    const bool stuck = GroundDistance(position, checkPosition_) < kStuckDistance && goal.aim != Aim::Catch;
    checkPosition_ = position;
    checkTime_ = now;
    return !stuck;
}

// A free spot of the screen, near its middle, where a thumb opens the joystick: a press on the
// interface would not open it (and might press a button), so with a panel open (the upgrades, say)
// the thumb goes to the free margin beside it.
std::optional<glm::vec2> Steering::StickOrigin() const {
    const glm::vec2 screen = platform::Screen::Size();
    std::vector<glm::vec2> candidates;
    for (const glm::vec2 share :
         {glm::vec2(0.5f, 0.45f), glm::vec2(0.5f, 0.6f), glm::vec2(0.3f, 0.5f), glm::vec2(0.7f, 0.5f)})
        candidates.push_back(screen * share);
    // Rings of points around the middle, inside a margin where a thumb still reaches.
    constexpr int kRings = 8;
    constexpr int kPointsPerRing = 16;
    for (int ring = 1; ring <= kRings; ++ring) {
        const glm::vec2 reach = screen * (0.46f * static_cast<float>(ring) / kRings);
        for (int i = 0; i < kPointsPerRing; ++i) {
            const float angle = glm::two_pi<float>() * static_cast<float>(i) / kPointsPerRing;
            candidates.push_back(screen * 0.5f + reach * glm::vec2(std::cos(angle), std::sin(angle)));
        }
    }
    const platform::UiEventSystem* events = platform::UiEventSystem::Current();
    if (!events)
        return candidates.front();
    if (const std::optional<size_t> free = events->FirstPointOffUi(candidates))
        return candidates[*free];
    return std::nullopt;
}

// Holds the joystick at a drag, pressing it first where a thumb finds room.
void Steering::Steer(uint64_t nextFrame, glm::vec2 drag) {
    if (input_.StickHeld()) {
        input_.HoldStick(nextFrame, glm::vec2(0.0f), drag);
        return;
    }
    if (const std::optional<glm::vec2> origin = StickOrigin())
        input_.HoldStick(nextFrame, *origin, drag);
}

// The drag that walks in a ground direction: the joystick turns a drag by the camera's heading, so the
// bot turns the other way; a full-length drag walks at full speed.
glm::vec2 Steering::DragFor(glm::vec2 groundDirection) const {
    glm::vec2 input = groundDirection;
    if (const platform::Camera* camera = platform::Camera::Main()) {
        glm::vec3 heading = camera->GetTransform().Forward();
        heading.y = 0.0f;
        if (glm::dot(heading, heading) < 1e-8f) {
            heading = camera->GetTransform().Up();
            heading.y = 0.0f;
        }
        if (glm::dot(heading, heading) > 1e-8f) {
            heading = glm::normalize(heading);
            const glm::vec3 right = glm::cross(glm::vec3(0, 1, 0), heading);
            const glm::vec3 world(groundDirection.x, 0.0f, groundDirection.y);
            input = glm::vec2(glm::dot(world, right), glm::dot(world, heading));
        }
    }
    float radius = 200.0f;
    if (const TouchJoystick* joystick = TouchJoystick::Instance()) {
        radius = joystick->radius;
        if (const platform::RectTransform* root = joystick->joystick.Get()) {
            if (const platform::Canvas* canvas = root->GetRootCanvas())
                radius *= canvas->ScaleFactor();
        }
    }
    return input * radius;
}

}  // namespace app
