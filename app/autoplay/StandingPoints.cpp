#include "autoplay/StandingPoints.h"

#include <vector>

#include "interaction/InteractionController.h"
#include "interaction/InteractionTrigger.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace app {

namespace {

// The middle of a trigger's volume, which may sit off its object.
glm::vec3 VolumeCentre(const InteractionTrigger& trigger) {
    if (const auto* volume = trigger.GetSceneObject().GetComponent<platform::Collider>())
        return trigger.GetTransform().TransformPoint(volume->Center());
    return trigger.GetTransform().Position();
}

}  // namespace

// One look over the triggers; the first player trigger of a controller counts.
void StandingPoints::Refresh(const platform::Scene& scene) {
    std::vector<InteractionTrigger*> triggers;
    scene.FindObjectsOfType(triggers);
    points_.clear();
    for (const InteractionTrigger* trigger : triggers) {
        if (trigger->ActorType() == InteractionActorType::Player)
            points_.try_emplace(trigger->controller.Get(), VolumeCentre(*trigger));
    }
}

glm::vec3 StandingPoints::At(const InteractionController& controller) const {
    const auto found = points_.find(&controller);
    return found != points_.end() ? found->second : controller.GetTransform().Position();
}

}  // namespace app
