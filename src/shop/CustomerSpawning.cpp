/*
 * Holds the spawning steps that callers run each frame in the order Purge, Due, Spawn, on a list
 * and a timer they own.
 */
#include "shop/CustomerSpawning.h"

#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "shop/CustomerStateController.h"

namespace CustomerSpawning {

void Purge(std::vector<platform::Ref<CustomerStateController>>& list) {
    std::erase_if(list, [](const platform::Ref<CustomerStateController>& customer) { return !customer; });
}

bool Due(float& timer, float timeout, float limit, size_t inShop) {
    if (limit <= static_cast<float>(inShop))
        return false;
    timer += platform::Time::deltaTime();
    if (timer < timeout)
        return false;
    // The excess is dropped, so one long frame yields a single customer: a timer at 20 with a
    // timeout of 8 restarts at 0, not 12.
    timer = 0;
    return true;
}

CustomerStateController* Spawn(platform::Scene& scene, const platform::Template& source, glm::vec3 position) {
    if (source.IsEmpty())
        return nullptr;
    platform::SceneObject& body = scene.Instantiate(source, position, glm::quat(1, 0, 0, 0));
    auto* customer = body.GetComponent<CustomerStateController>();
    // An instance without the component would stay in the scene with no list tracking it.
    if (!customer)
        scene.Destroy(body);
    return customer;
}

}  // namespace CustomerSpawning
