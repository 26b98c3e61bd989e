/*
 * Chooses the normal or captured layout, leaves only that child of the path container active and
 * turns the container to match.
 */
#include "land/LandTileController.h"

#include "foundation/ObjectExtensions.h"
#include "persistence/SaveImplementation.h"
#include "platform/scene/SceneObject.h"

void LandTileController::Start() {
    IdleFramework::SaveManager<IdleFramework::SaveData>::AddListener(this);
    ShowLayout();
}

void LandTileController::ShowLayout() {
    const int type = captured ? capturedPathType : pathType;
    const int orientation = captured ? capturedPathOrientation : pathOrientation;
    if (platform::SceneObject* paths = pathContainer.Get()) {
        platform::Transform& container = paths->GetTransform();
        // Orientation 3 gives 270 degrees about the vertical axis.
        container.SetLocalEulerAngles({0.0f, orientation * 90.0f, 0.0f});
        for (int i = 0; i < container.ChildCount(); ++i)
            ObjectExtensions::ToggleActive(container.GetChild(i).Owner(), i == type);
    }
    // The identity rotation in world space keeps the ground from turning with its parents.
    if (platform::SceneObject* ground = basicTile.Get())
        ground->GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
}

void LandTileController::OnCapture() {
    // Set first, since ShowLayout reads it to pick the layout.
    captured = true;
    ShowLayout();
}
