#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {
template <typename T>
class FieldList;
class Camera;
}  // namespace platform

// A camera for a short cutaway, on the object the game shows for it: it takes the view a moment after
// its object is shown (when the moment worth seeing comes), keeps it until the object is hidden again,
// and hands it straight back when the player taps. Its camera sits on the same object
// and stays off otherwise.
class CutawayCamera : public platform::Component {
public:
    static void Fields(platform::FieldList<CutawayCamera>& f);

    // Seconds from the object being shown to the camera taking the view.
    float delay = 3.0f;

    // Whether this camera has the view now.
    bool Showing() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Show(bool shown);

    platform::Ref<platform::Camera> camera_;
    float shownFor_ = 0;
    bool skipped_ = false;
};
