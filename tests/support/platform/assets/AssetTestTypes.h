/*
 * Supplies enums, data assets and components whose settings range from plain numbers to
 * references, lists, nested structs and events, as material for asset loading. Types with settings
 * list them under string names in a static Fields function, and RegisterTestTypes enters the
 * components and data assets in the global registries by name. Probe brings the others together:
 * it inherits Counter's settings, holds a Range, both enums and a TestData pointer, and notes
 * during Awake which references are set.
 */
#pragma once

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/assets/AssetRegistry.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/EventField.h"
#include "platform/assets/FieldList.h"

namespace assets_test {

enum class Season { Spring, Summer, Autumn };
// The values are single bits, so members can be combined without clashing: Bat with Frog is 1 + 4
// = 5, which equals no single member.
enum class Kind : int { None = 0, Bat = 1, Snake = 2, Frog = 4 };

}  // namespace assets_test

template <>
struct platform::EnumNames<assets_test::Season> {
    static constexpr bool flags = false;
    static constexpr EnumMember<assets_test::Season> members[] = {{"Spring", assets_test::Season::Spring},
                                                                  {"Summer", assets_test::Season::Summer},
                                                                  {"Autumn", assets_test::Season::Autumn}};
};

template <>
struct platform::EnumNames<assets_test::Kind> {
    // Marks the values as combinable, unlike Season, whose members 0, 1 and 2 exclude each other.
    static constexpr bool flags = true;
    static constexpr EnumMember<assets_test::Kind> members[] = {{"None", assets_test::Kind::None},
                                                                {"Bat", assets_test::Kind::Bat},
                                                                {"Snake", assets_test::Kind::Snake},
                                                                {"Frog", assets_test::Kind::Frog}};
};

namespace assets_test {

struct TestData : platform::DataAsset {
    float value = 1.5f;
    // Points at its own type, so assets can form chains; null ends one.
    TestData* next = nullptr;
    const platform::Template* prefab = nullptr;

    static void Fields(platform::FieldList<TestData>& f) {
        // The string is the name used from outside. Renaming the member leaves it unchanged, so
        // data written with "value" still matches.
        f.Add("value", &TestData::value);
        f.Add("next", &TestData::next);
        f.Add("prefab", &TestData::prefab);
    }
};

struct OtherData : platform::DataAsset {
    // Lists nothing: the type matters only as a data asset that a TestData pointer cannot hold.
    static void Fields(platform::FieldList<OtherData>&) {}
};

struct Range {
    float low = 1;
    float high = 2;
    static void Fields(platform::FieldList<Range>& f) {
        f.Add("low", &Range::low);
        f.Add("high", &Range::high);
    }
};

// Shared base with settings of its own, as the game's bases have.
struct Counter : platform::Component {
    // The default is not zero, so an untouched count reads differently from one set to 0.
    int count = 7;
    void Add(int amount) { count += amount; }
    static void Fields(platform::FieldList<Counter>& f) {
        f.Add("count", &Counter::count);
        f.Method("Add", &Counter::Add);
    }
};

// Records what it saw at Awake, to show settings and references are in place by then.
struct Probe : Counter {
    bool flag = false;
    float speed = 3.0f;
    std::string label = "none";
    glm::vec3 offset{0.0f};
    // glm's quaternion constructor takes w first, so this is the identity rotation.
    glm::quat turn{1, 0, 0, 0};
    Season season = Season::Spring;
    Kind kinds = Kind::None;
    platform::Ref<platform::SceneObject> target;
    platform::Ref<Probe> buddy;
    std::vector<platform::Ref<platform::SceneObject>> others;
    TestData* data = nullptr;
    const platform::Template* spawn = nullptr;
    std::vector<glm::vec2> waypoints;
    std::array<platform::Ref<platform::SceneObject>, 2> pair;
    Range range;
    std::vector<Range> ranges;
    platform::Event<int> onHit;
    platform::Event<> onDone;

    // This and the two flags below are results, not settings, so Fields leaves them out.
    int pings = 0;
    bool targetAtAwake = false;
    bool buddyAtAwake = false;

    static void Fields(platform::FieldList<Probe>& f) {
        // Probe's Fields hides Counter's, so without this line "count" and "Add" would be absent
        // from Probe's list.
        f.Inherit<Counter>();
        f.Add("flag", &Probe::flag);
        f.Add("speed", &Probe::speed);
        f.Add("label", &Probe::label);
        f.Add("offset", &Probe::offset);
        f.Add("turn", &Probe::turn);
        f.Add("season", &Probe::season);
        f.Add("kinds", &Probe::kinds);
        f.Add("target", &Probe::target);
        f.Add("buddy", &Probe::buddy);
        f.Add("others", &Probe::others);
        f.Add("data", &Probe::data);
        f.Add("spawn", &Probe::spawn);
        f.Add("waypoints", &Probe::waypoints);
        f.Add("pair", &Probe::pair);
        f.Add("range", &Probe::range);
        f.Add("ranges", &Probe::ranges);
        f.Add("onHit", &Probe::onHit);
        f.Add("onDone", &Probe::onDone);
        f.Method("Ping", &Probe::Ping);
    }

    void Ping() { ++pings; }
    void Awake() override {
        // Copies the state at this moment; a target assigned after Awake leaves the flag false.
        targetAtAwake = static_cast<bool>(target);
        buddyAtAwake = static_cast<bool>(buddy);
    }
};

// A component no probe field can point at, for component references of the wrong type.
struct Marker : platform::Component {};

// Has to run before anything looks these types up by name, since the registries know them only by
// the strings given here.
inline void RegisterTestTypes() {
    platform::ComponentRegistry::Global().Register<Probe>("Probe");
    platform::ComponentRegistry::Global().Register<Counter>("Counter");
    platform::ComponentRegistry::Global().Register<Marker>("Marker");
    platform::AssetRegistry::Global().Register<TestData>("TestData");
    platform::AssetRegistry::Global().Register<OtherData>("OtherData");
}

}  // namespace assets_test
