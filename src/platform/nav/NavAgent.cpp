/*
 * Forwards an agent's commands and queries to the NavigationWorld under the handle received in
 * OnEnable, and keeps the settings on the component itself. The forwarding calls need world_,
 * which is set only between OnEnable and OnDisable; outside that time they answer false or zero,
 * or do nothing. The setters work at any time: they store the value, clamped where it has a lower
 * limit, and SettingsChanged tells the world if there is one.
 */
#include "platform/nav/NavAgent.h"

#include <algorithm>

#include "platform/nav/NavigationWorld.h"

namespace platform {

bool NavAgent::SetDestination(glm::vec3 position) {
    return world_ && world_->SetAgentDestination(handle_, position);
}

glm::vec3 NavAgent::Destination() const {
    return world_ ? world_->AgentDestination(handle_) : glm::vec3(0.0f);
}

void NavAgent::ResetPath() {
    if (world_)
        world_->ResetAgentPath(handle_);
}

bool NavAgent::IsStopped() const {
    return world_ && world_->AgentIsStopped(handle_);
}

void NavAgent::SetIsStopped(bool stopped) {
    if (world_)
        world_->SetAgentStopped(handle_, stopped);
}

bool NavAgent::Warp(glm::vec3 position) {
    return world_ && world_->WarpAgent(handle_, position);
}

bool NavAgent::IsOnNavMesh() const {
    return world_ && world_->AgentIsOnNavMesh(handle_);
}

bool NavAgent::PathPending() const {
    return world_ && world_->AgentPathPending(handle_);
}

bool NavAgent::HasPath() const {
    return world_ && world_->AgentHasPath(handle_);
}

float NavAgent::RemainingDistance() const {
    return world_ ? world_->AgentRemainingDistance(handle_) : 0.0f;
}

glm::vec3 NavAgent::Velocity() const {
    return world_ ? world_->AgentVelocity(handle_) : glm::vec3(0.0f);
}

void NavAgent::SetSpeed(float speed) {
    settings_.speed = std::max(speed, 0.0f);
    SettingsChanged();
}

void NavAgent::SetAcceleration(float acceleration) {
    settings_.acceleration = std::max(acceleration, 0.0f);
    SettingsChanged();
}

void NavAgent::SetRadius(float radius) {
    // The floor keeps the agent from having no width: SetRadius(-1) stores 0.01.
    settings_.radius = std::max(radius, 0.01f);
    SettingsChanged();
}

void NavAgent::SetHeight(float height) {
    settings_.height = std::max(height, 0.01f);
    SettingsChanged();
}

void NavAgent::SetStoppingDistance(float distance) {
    settings_.stoppingDistance = std::max(distance, 0.0f);
    SettingsChanged();
}

void NavAgent::SetAutoBraking(bool autoBraking) {
    settings_.autoBraking = autoBraking;
    SettingsChanged();
}

void NavAgent::SetAreaMask(int areaMask) {
    if (settings_.areaMask == areaMask)
        return;
    settings_.areaMask = areaMask;
    SettingsChanged();
}

void NavAgent::OnEnable() {
    world_ = &NavigationWorld::Get();
    // The world keeps a pointer to this component until RemoveAgent, so OnDisable has to run
    // before the component is destroyed.
    handle_ = world_->AddAgent(*this);
}

void NavAgent::OnDisable() {
    if (world_)
        world_->RemoveAgent(handle_);
    // With both cleared, later calls take the disabled path and a second OnDisable does nothing.
    world_ = nullptr;
    handle_ = {};
}

void NavAgent::SettingsChanged() {
    if (world_)
        world_->AgentSettingsChanged(handle_);
}

}  // namespace platform
