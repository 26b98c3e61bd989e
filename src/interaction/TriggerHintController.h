#pragma once

#include <vector>

#include "platform/assets/AssetsFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

class InteractionActor;
class InteractionTrigger;

// Base of hint visuals around a trigger volume: tracks whether any actor the trigger would admit is
// inside, and tells subclasses through UpdateState when that changes.
class TriggerHintController : public platform::Component {
public:
    static void Fields(platform::FieldList<TriggerHintController>& f);

    platform::Ref<InteractionTrigger> trigger;

    bool Inside() const { return inside; }

    // Authoring step: takes the nearest trigger among this object and its parents when none is set.
    // Not for objects stored in templates.
    virtual void OnValidate();

protected:
    void Awake() override { UpdateState(true); }
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
    void Update() override;
    // Shows or hides the hint; the base shows nothing.
    virtual void UpdateState(bool /*instant*/) {}

    bool inside = false;

private:
    bool Counts(const InteractionActor& actor) const;

    bool _inside = true;  // the state last shown
    std::vector<platform::Ref<InteractionActor>> actors;
};
