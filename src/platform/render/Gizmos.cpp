/*
 * Refills the debug graphics list: it is emptied once, then the scene's active drawers append in
 * turn, so a colour one sets carries over to the next.
 */
#include "platform/render/Gizmos.h"

#include "platform/scene/Scene.h"

namespace platform {

void Gizmos::Clear() {
    items_.clear();
    color_ = glm::vec4(1.0f);
}

void CollectGizmos(const Scene& scene, Gizmos& gizmos) {
    gizmos.Clear();
    for (GizmoDrawer* drawer : scene.Live().Of<GizmoDrawer>()) {
        if (drawer->IsActiveAndEnabled())
            drawer->OnDrawGizmos(gizmos);
    }
}

}  // namespace platform
