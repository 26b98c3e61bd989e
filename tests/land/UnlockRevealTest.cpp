/*
 * Runs a bare engine with two follow camera rigs and two unlockables, and checks which rig starts
 * revealing when one of them unlocks. No field set here links the UnlockReveal object to the rigs
 * or the unlockables; they only share the scene. Revealing is read straight after Unlock, without
 * a step in between.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "land/UnlockReveal.h"
#include "land/UnlockableController.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "player/FollowCamera.h"

using namespace platform;

namespace {

// Two rigs, the outdoor one and a higher-priority indoor one that is off; a purchase pulls back only
// the rig whose camera is in use.
TEST(UnlockReveal, APurchasePullsBackTheRigInUse) {
    Engine engine;
    Scene& scene = engine.GetScene();
    FollowCamera* outdoor = nullptr;
    FollowCamera* indoor = nullptr;
    UnlockableController* tile = nullptr;
    UnlockableController* station = nullptr;
    {
        Scene::BuildScope build(scene);
        SceneObject& player = scene.CreateObject("Player");
        for (auto [rig, name, priority] :
             {std::tuple{&outdoor, "Outdoor", 0}, std::tuple{&indoor, "Indoor", 10}}) {
            SceneObject& root = scene.CreateObject(name);
            *rig = &root.AddComponent<FollowCamera>();
            (*rig)->target = &player;
            scene.CreateObject("Lens", &root.GetTransform()).AddComponent<Camera>().SetPriority(priority);
        }
        // With the indoor rig off, its priority of 10 does not count and the outdoor rig at 0 is
        // in use.
        indoor->GetSceneObject().SetActive(false);
        tile = &scene.CreateObject("Tile").AddComponent<UnlockableController>();
        station = &scene.CreateObject("Station").AddComponent<UnlockableController>();
        scene.CreateObject("Reveal").AddComponent<UnlockReveal>();
    }
    engine.Step();
    tile->Unlock();
    EXPECT_TRUE(outdoor->Revealing());
    EXPECT_FALSE(indoor->Revealing());

    // Runs past the first pull-back, so a later Revealing on the outdoor rig could only come from
    // the second unlock.
    engine.RunFor(outdoor->revealSeconds + 0.1);
    indoor->GetSceneObject().SetActive(true);
    engine.Step();
    station->Unlock();
    EXPECT_FALSE(outdoor->Revealing());
    EXPECT_TRUE(indoor->Revealing());
}

}  // namespace
