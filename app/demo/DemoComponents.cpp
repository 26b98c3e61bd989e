#include "demo/DemoComponents.h"

#include <cmath>
#include <random>

#include "demo/DemoEconomy.h"
#include "demo/DemoVisuals.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/TextLabel.h"

namespace app {

void Orbiter::Fields(platform::FieldList<Orbiter>& fields) {
    fields.Add("centre", &Orbiter::centre)
        .Add("radius", &Orbiter::radius)
        .Add("degreesPerSecond", &Orbiter::degreesPerSecond)
        .Add("angle", &Orbiter::angle);
}

void Orbiter::Update() {
    angle += degreesPerSecond * platform::Time::deltaTime();
    const float radians = glm::radians(angle);
    GetTransform().SetPosition(centre + glm::vec3(std::cos(radians), 0.0f, std::sin(radians)) * radius);
}

void Wanderer::Fields(platform::FieldList<Wanderer>& fields) {
    fields.Add("interval", &Wanderer::interval)
        .Add("halfExtent", &Wanderer::halfExtent)
        .Add("speed", &Wanderer::speed);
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

void Bobber::Fields(platform::FieldList<Bobber>& fields) {
    fields.Add("height", &Bobber::height).Add("period", &Bobber::period);
}

void Bobber::Start() {
    const float top = GetTransform().Position().y + height;
    platform::DOMoveY(GetTransform(), top, period)
        .SetLoops(-1, platform::LoopType::Yoyo)
        .SetEase(platform::Ease::InOutSine);
}

void Beacon::Fields(platform::FieldList<Beacon>& fields) {
    fields.Inherit<StateMachine>();
    fields.Add("phaseSeconds", &Beacon::phaseSeconds);
}

void Beacon::Start() {
    ChangeState<ShiningPhase>();
}

}  // namespace app

namespace app {

void DemoHud::Fields(platform::FieldList<DemoHud>& fields) {
    fields.Add("money", &DemoHud::money).Add("level", &DemoHud::level);
}

void RegisterDemoComponents() {
    auto& registry = platform::ComponentRegistry::Global();
    registry.Register<Orbiter>("Orbiter");
    registry.Register<Wanderer>("Wanderer");
    registry.Register<Bobber>("Bobber");
    registry.Register<Beacon>("Beacon");
    registry.Register<DemoHud>("DemoHud");
    registry.Register<DemoEarner>("DemoEarner");
}

}  // namespace app
