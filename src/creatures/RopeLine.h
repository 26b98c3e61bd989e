#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneObject.h"

namespace platform {
template <typename T>
class FieldList;
}

// The look of a rope: a thin cylinder from each point to the next, redrawn after every frame's moves.
class RopeLine : public platform::Component {
public:
    static void Fields(platform::FieldList<RopeLine>& f);

    std::vector<platform::Ref<platform::SceneObject>> points;
    float thickness = 0.04f;
    glm::vec4 color{0.78f, 0.6f, 0.35f, 1.0f};

    int SegmentCount() const { return static_cast<int>(segments.size()); }

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    std::vector<platform::Ref<platform::SceneObject>> segments;
};
