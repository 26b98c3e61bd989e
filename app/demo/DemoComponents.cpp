#include "demo/DemoComponents.h"

#include <cmath>
#include <random>

#include "platform/engine/Engine.h"

namespace app {

void Orbiter::Update() {
    angle += degreesPerSecond * platform::Time::deltaTime();
    const float radians = glm::radians(angle);
    GetTransform().SetPosition(centre + glm::vec3(std::cos(radians), 0.0f, std::sin(radians)) * radius);
}

void Wanderer::Start() {
    StartRoutine(PickTargets());
}

void Wanderer::Update() {
    glm::vec3 position = GetTransform().Position();
    const glm::vec3 toTarget = target_ - position;
    const float distance = glm::length(toTarget);
    const float step = speed * platform::Time::deltaTime();
    if (distance <= step) {
        GetTransform().SetPosition(target_);
        return;
    }
    GetTransform().SetPosition(position + toTarget / distance * step);
}

platform::Routine Wanderer::PickTargets() {
    std::uniform_real_distribution<float> coordinate(-halfExtent, halfExtent);
    auto& random = platform::Engine::Current().Random();
    while (true) {
        target_ = {coordinate(random), 0.0f, coordinate(random)};
        co_await platform::WaitForSeconds(interval);
        ++legsWalked;
    }
}

}  // namespace app

namespace app {

void Beacon::Start() {
    StateTransition().enterDelay = 0.5f;
    ChangeState<ShiningPhase>();
}

}  // namespace app
