#pragma once

#include <string>

#include "idle/IdleEvents.h"
#include "platform/assets/AssetsFwd.h"
#include "platform/scene/Component.h"

namespace IdleFramework {

// Base of the economy's components: an id, a save-key prefix, and a validation that recomputes
// derived values and announces them through onInvalidate.
class IdleEntityController : public platform::Component {
public:
    std::string id = "default";
    std::string prefix;
    InvalidateEvent onInvalidate;

    static void Fields(platform::FieldList<IdleEntityController>& f);

    const std::string& Id() const { return id; }
    virtual std::string EntityType() const { return "Entity"; }

    void Start() override { Validate(); }
    void OnEnable() override { Validate(); }
    void OnDisable() override {}

    virtual void Invalidate() { onInvalidate.Invoke(); }
    // Subclasses recompute their values, then call the base.
    virtual void Validate() { Invalidate(); }

protected:
    // Validates; it does not mark anything for saving.
    void SetDirty() { Validate(); }

    template <typename T>
    void SetProperty(T& current, const T& value) {
        if (current == value)
            return;
        current = value;
        SetDirty();
    }

    // Calls Validate on this component whenever source raises it, for as long as this component lives.
    template <typename Self>
    platform::ListenerId FollowValidation(InvalidateEvent& source, Self* self) {
        return source.AddListener([follower = platform::Ref<Self>(self)] {
            if (follower)
                follower->Validate();
        });
    }
};

}  // namespace IdleFramework
