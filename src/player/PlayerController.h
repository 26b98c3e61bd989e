#pragma once

#include "interaction/IPlayer.h"
#include "platform/assets/AssetsFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneObject.h"

// The player's character. For now it only marks the character and names its visual body; walking,
// stats and the rope come with the player's own controls.
class PlayerController : public platform::Component, public IPlayer {
public:
    static void Fields(platform::FieldList<PlayerController>& f);
    // The visual body that turns to face the movement; the first child when not set.
    platform::Ref<platform::SceneObject> character;

    platform::SceneObject* Character() const {
        if (platform::SceneObject* body = character.Get())
            return body;
        const platform::Transform& own = GetSceneObject().GetTransform();
        return own.ChildCount() > 0 ? &own.GetChild(0).Owner() : nullptr;
    }
};
