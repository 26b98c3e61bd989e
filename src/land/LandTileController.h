/*
 * Holds two layout settings, one normal and one captured, with a flag that decides which of them
 * is shown.
 */
#pragma once

#include "persistence/ISavedEntityListener.h"
#include "platform/assets/AssetsFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {
class SceneObject;
}

// The ground of a tile: shows one of its path layouts, turned in quarter turns.
class LandTileController : public platform::Component, public IdleFramework::ISavedEntityListener {
public:
    static void Fields(platform::FieldList<LandTileController>& f);

    // Index of the child of pathContainer to show; a number without a child, such as -1, hides
    // them all.
    int pathType = 0;
    // Counted in quarter turns, so 2 means 180 degrees.
    int pathOrientation = 0;
    bool captured = false;
    // Used in place of pathType while captured is true.
    int capturedPathType = 0;
    int capturedPathOrientation = 0;
    platform::Ref<platform::SceneObject> pathContainer;
    platform::Ref<platform::SceneObject> basicTile;

    void Start() override;
    void SaveState(IdleFramework::SavedEntityData&) override {}
    void LoadSavedState(IdleFramework::SavedEntityData&) override {}

private:
    void ShowLayout();
    void OnCapture();
};
