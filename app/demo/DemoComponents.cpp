/*
 * Sets up the demo's bobbing object and its two-phase beacon, and ties the names used in scene
 * files to the component types, the earner's included.
 */
#include "demo/DemoComponents.h"

#include "demo/DemoEconomy.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/TextLabel.h"

namespace app {

void Bobber::Fields(platform::FieldList<Bobber>& fields) {
    fields.Add("height", &Bobber::height).Add("period", &Bobber::period);
}

void Bobber::Start() {
    // Measured from the height at start, so an object at y 1 with height 0.4 moves between 1 and
    // 1.4.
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
    // The first phase counts in phasesEntered too, because entering a phase is what raises the
    // count.
    ChangeState<ShiningPhase>();
}

void RegisterDemoComponents() {
    auto& registry = platform::ComponentRegistry::Global();
    registry.Register<Bobber>("Bobber");
    registry.Register<Beacon>("Beacon");
    registry.Register<DemoEarner>("DemoEarner");
}

}  // namespace app
