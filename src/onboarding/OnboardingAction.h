#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {
template <typename T>
class FieldList;
class Transform;
}  // namespace platform

using OnboardingActionDoneEvent = platform::Event<>;

// One step of the tutorial, a child of the onboarding manager; the children's order is the tutorial's.
// A concrete action sets itself up in Execute(), keeps checking in its own Update while it waits, and
// calls ActionDone() exactly once when its condition holds (it may do so from inside Execute()).
class OnboardingAction : public platform::Component {
public:
    OnboardingActionDoneEvent onActionDone;
    platform::Ref<platform::SceneObject> target;
    std::string targetId;
    glm::vec3 targetOffset{0.0f};
    bool showArrow = true;
    bool showCompass = true;
    // What the player reads on screen while this step runs; a step without one shows nothing.
    std::string hint;

    static void Fields(platform::FieldList<OnboardingAction>& f);

    virtual std::string Name() const { return "Action"; }
    // The hint as it reads now; a step may change it while it runs (the coins still missing, say).
    virtual std::string CurrentHint() { return hint; }
    virtual bool ShowArrow() const { return showArrow; }
    virtual bool ShowCompass() const { return showCompass; }
    virtual void Init() {}
    virtual void ExecuteAlways() {}
    virtual void Execute() {}

    // The placement pointed at: the authored one, or the reference named by targetId (kept once found).
    platform::Transform* Target();
    void SetTarget(platform::Transform* placement);
    glm::vec3 TargetOffset() const { return targetOffset; }
    bool IsDone() const { return isDone_; }
    void SetIsDone(bool done) { isDone_ = done; }
    bool IsCurrent() const { return isCurrent_; }
    void SetIsCurrent(bool current) { isCurrent_ = current; }

protected:
    void ActionDone() { onActionDone.Invoke(); }

private:
    bool isDone_ = false;
    bool isCurrent_ = false;
};

// Marks a scene object so that actions can find it by id (targetId) without a reference in the file.
class OnboardingReference : public platform::Component {
public:
    std::string id;

    static void Fields(platform::FieldList<OnboardingReference>& f);
    const std::string& Id() const { return id; }

    void Start() override;
    void OnDestroy() override;
};
