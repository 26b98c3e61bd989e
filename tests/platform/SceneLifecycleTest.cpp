/*
 * Checks the order of a component's callbacks by having a Recorder append its label and the
 * callback's name to a shared list during one engine step.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"

using namespace platform;

namespace {

std::vector<std::string> events;

struct Recorder : Component {
    std::string label = "a";
    void Record(const char* what) { events.push_back(label + ":" + what); }
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
};

}  // namespace

TEST(SceneLifecycle, CallbacksRunInOrder) {
    Engine engine;
    // The list outlives a test, so entries from earlier ones have to go before the exact
    // comparison.
    events.clear();
    engine.GetScene().CreateObject("A").AddComponent<Recorder>();
    engine.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
}
