/*
 * Connects the interaction classes to scene data by name. The EnumNames tables give enum values
 * their names, each Fields function lists the members a scene can set, and
 * RegisterInteractionComponents ties component names to classes. The names are strings apart from
 * the C++ identifiers, so a member can be renamed in code alone, while changing a string also
 * means changing the scene files that use it.
 */
#include "interaction/InteractionComponents.h"

#include "interaction/InteractionActor.h"
#include "interaction/InteractionController.h"
#include "interaction/InteractionTrigger.h"
#include "interaction/StepInteractionController.h"
#include "interaction/TimerInteractionController.h"
#include "interaction/TriggerHintController.h"
#include "interaction/TriggerShapeController.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/EnumNames.h"
#include "platform/assets/FieldList.h"
#include "platform/physics/Collider.h"

// An explicit specialization must come before the first use that would instantiate the template,
// so these tables stay above the Fields functions.
template <>
struct platform::EnumNames<InteractionActorType> {
    // Roles combine as flags, in line with the HasFlag test in InteractionActor, so one field can
    // hold several roles at once.
    static constexpr bool flags = true;
    static constexpr EnumMember<InteractionActorType> members[] = {
        {"None", InteractionActorType::None},
        {"Player", InteractionActorType::Player},
        {"FOV", InteractionActorType::FOV},
        {"Customer", InteractionActorType::Customer}};
};

template <>
struct platform::EnumNames<InteractionType> {
    // A single choice, not a set: a field holds one of these values.
    static constexpr bool flags = false;
    static constexpr EnumMember<InteractionType> members[] = {{"None", InteractionType::None},
                                                              {"Default", InteractionType::Default}};
};

using platform::FieldList;

void InteractionActor::Fields(FieldList<InteractionActor>& f) {
    f.Add("canInteract", &InteractionActor::canInteract);
    f.Add("actorType", &InteractionActor::actorType);
}

void InteractionTrigger::Fields(FieldList<InteractionTrigger>& f) {
    f.Add("interactionType", &InteractionTrigger::interactionType);
    // The role asked of an actor, compared in InteractionActor::CanInteractWith.
    f.Add("actorType", &InteractionTrigger::actorType);
    f.Add("controller", &InteractionTrigger::controller);
}

void InteractionController::Fields(FieldList<InteractionController>& f) {
    f.Add("interactionType", &InteractionController::interactionType);
    f.Add("actorType", &InteractionController::actorType);
    f.Add("interactable", &InteractionController::interactable);
    f.Add("allowMultiple", &InteractionController::allowMultiple);
    // Listed as methods, so these two can be reached by name as well as from code.
    f.Method("Interact", &InteractionController::Interact);
    f.Method("EndInteraction", &InteractionController::EndInteraction);
}

void StepInteractionController::Fields(FieldList<StepInteractionController>& f) {
    // Takes over the entries of InteractionController, so a field added there reaches this class
    // too.
    f.Inherit<InteractionController>();
    f.Add("maxTimeout", &StepInteractionController::maxTimeout);
    f.Add("minTimeout", &StepInteractionController::minTimeout);
    f.Add("timeoutSmoothing", &StepInteractionController::timeoutSmoothing);
}

void TimerInteractionController::Fields(FieldList<TimerInteractionController>& f) {
    f.Inherit<InteractionController>();
    f.Add("repeats", &TimerInteractionController::repeats);
    f.Add("timeout", &TimerInteractionController::timeout);
}

void TriggerShapeController::Fields(FieldList<TriggerShapeController>& f) {
    f.Add("radius", &TriggerShapeController::radius);
    f.Add("minScale", &TriggerShapeController::minScale);
    f.Add("maxScale", &TriggerShapeController::maxScale);
    f.Add("ring", &TriggerShapeController::ring);
    f.Add("collider", &TriggerShapeController::collider);
}

void TriggerHintController::Fields(FieldList<TriggerHintController>& f) {
    f.Add("trigger", &TriggerHintController::trigger);
}

// Has to run before scenes that use these components are loaded. InteractionController isn't
// registered here under its own name; its fields come in through the step and timer controllers.
void RegisterInteractionComponents() {
    auto& components = platform::ComponentRegistry::Global();
    components.Register<InteractionActor>("InteractionActor");
    components.Register<InteractionTrigger>("InteractionTrigger");
    components.Register<StepInteractionController>("StepInteractionController");
    components.Register<TimerInteractionController>("TimerInteractionController");
    components.Register<TriggerShapeController>("TriggerShapeController");
    components.Register<TriggerHintController>("TriggerHintController");
}
