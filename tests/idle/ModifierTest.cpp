/*
 * Checks how modifiers turn a level into a number and how that number changes a value. Some tests
 * ask a lone modifier for its value at a given level; others place it next to an upgrade or a
 * manager, change the level there, and read the modifier again. FollowedUpgrade supplies the
 * upgrade chain for the latter. Where a build scope is used, it closes before the first engine
 * step.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "idle/IdleManager.h"
#include "idle/LevelModifierController.h"
#include "idle/ModifierController.h"
#include "idle/UpgradeController.h"
#include "idle/UpgradeModifierController.h"
#include "support/idle/IdleFixture.h"

using namespace IdleFramework;
using idletest::Build;

namespace {

// Infinity works as no limit, since clamping against it changes nothing; -kNone does the same for
// a lower bound.
constexpr float kNone = std::numeric_limits<float>::infinity();

// Builds a chain in which the modifier sees level 5: the upgrade's own 2 plus the 3 inherited from
// its base. The pointers refer to objects in the scene held by the same struct.
struct FollowedUpgrade {
    idletest::SavedScene scene;
    UpgradeController* base = nullptr;
    UpgradeController* upgrade = nullptr;
    UpgradeModifierController* modifier = nullptr;

    // The configure function runs after the id and the upgrade are set, so a test can override any
    // of the modifier's settings.
    template <typename Configure>
    explicit FollowedUpgrade(Configure configureModifier) {
        {
            platform::Scene::BuildScope build(scene.Scene());
            base = &Build<UpgradeController>(
                scene.Scene(), "Base", [](auto& u) { u.level = 3; }, scene.Parent());
            upgrade = &Build<UpgradeController>(
                scene.Scene(), "Upgrade",
                [this](UpgradeController& u) {
                    u.id = "player_walking_speed";
                    u.baseUpgrade = base;
                    u.inheritLevel = true;
                    u.level = 2;
                },
                scene.Parent());
            modifier = &Build<UpgradeModifierController>(scene.Scene(), "Modifier",
                                                         [&](UpgradeModifierController& m) {
                                                             m.id = "speed";
                                                             m.upgrade = upgrade;
                                                             configureModifier(m);
                                                         });
            // Set last because the two refer to each other: the modifier's setup needs the
            // upgrade, and the upgrade can list the modifier once it exists.
            upgrade->modifiers = {modifier};
        }
        scene.engine.Step();
    }
};

}  // namespace

TEST(UpgradeModifier, GrowsByValueOrPercentAndIsBoundOnlyInTheDirectionItMoves) {
    struct Case {
        IncreaseMethod method;
        float base, increase, max, min;
        int level;
        float expected;
    };
    // Value adds the increase per level: 1 + 0.1 * 5 = 1.5. Percent multiplies per level: 2 * 1.5
    // * 1.5 = 4.5. In the falling case 5 - 1 * 10 = -5 is raised to the minimum 2, and the maximum
    // 1 is ignored. A method outside the known ones gives 0.
    const std::vector<Case> cases = {
        {IncreaseMethod::Value, 1, 0.1f, kNone, -kNone, 0, 1},
        {IncreaseMethod::Value, 1, 0.1f, kNone, -kNone, 5, 1.5f},
        {IncreaseMethod::Value, 1, 0.1f, 1.3f, -kNone, 5, 1.3f},
        {IncreaseMethod::Value, 1, 0.1f, kNone, 2, 5, 1.5f},  // a rising modifier has no lower bound
        {IncreaseMethod::Percent, 2, 1.5f, kNone, -kNone, 2, 4.5f},
        {IncreaseMethod::Percent, 2, -0.5f, kNone, -kNone, 2, 0.5f},
        {IncreaseMethod::Percent, 2, -0.5f, kNone, 0.8f, 2, 0.8f},
        {IncreaseMethod::Value, 5, -1, 1, 2, 10, 2},   // a falling one has no upper bound
        {IncreaseMethod::Value, 1, 0, 0.5f, 2, 3, 1},  // a constant one has none at all
        {static_cast<IncreaseMethod>(7), 1, 0.1f, kNone, -kNone, 3, 0},
    };
    for (const Case& c : cases) {
        platform::Engine engine;
        auto& modifier = Build<UpgradeModifierController>(engine.GetScene(), "Modifier", [&](auto& m) {
            m.increaseMethod = c.method;
            m.baseModifier = c.base;
            m.modifierIncrease = c.increase;
            m.maxModifier = c.max;
            m.minModifier = c.min;
        });
        // Computed straight from the authored fields, so no engine step is needed; 0.1 is not
        // exact in binary, hence the tolerant comparison.
        EXPECT_FLOAT_EQ(modifier.GetModifierAtLevel(c.level), c.expected)
            << c.base << " " << c.increase << " level " << c.level;
    }
}

TEST(UpgradeModifier, FollowsTheLevelOfItsUpgrade) {
    FollowedUpgrade total([](UpgradeModifierController&) {});
    EXPECT_FLOAT_EQ(total.modifier->CurrentModifier(), 1.5f);  // level 2 + base level 3
    // 2 + 4 makes level 6 and so 1 + 0.6; the change reaches the modifier without another engine
    // step.
    total.base->SetLevel(4);
    EXPECT_FLOAT_EQ(total.modifier->CurrentModifier(), 1.6f);
    total.upgrade->SetLevel(3);
    EXPECT_FLOAT_EQ(total.modifier->CurrentModifier(), 1.7f);

    // A relative level leaves out the inherited 3, so just the upgrade's own 2 counts: 1 + 0.1 * 2
    // = 1.2.
    FollowedUpgrade relative([](UpgradeModifierController& m) { m.useRelativeLevel = true; });
    EXPECT_FLOAT_EQ(relative.modifier->CurrentModifier(), 1.2f);

    UpgradeModifierController* found = nullptr;
    EXPECT_TRUE(total.upgrade->TryGetModifier("speed", found));
    EXPECT_EQ(found, total.modifier);
    EXPECT_EQ(total.upgrade->MainModifier(), total.modifier);
    // A failed lookup resets the result to null, even though found still held the earlier match.
    EXPECT_FALSE(total.upgrade->TryGetModifier("capacity", found));
    EXPECT_EQ(found, nullptr);

    platform::Engine engine;  // without an upgrade the modifier is at level 1
    auto& alone = Build<UpgradeModifierController>(engine.GetScene(), "Alone");
    engine.Step();
    EXPECT_FLOAT_EQ(alone.CurrentModifier(), 1.1f);
}

TEST(Modifier, ApplyMultipliesOrAddsAndALockedUpgradeModifierLeavesTheValue) {
    struct Case {
        ModifierType type;
        bool upgradeUnlocked;
        float applied;
    };
    // With a constant modifier of 3, 10 becomes 30 or 13; while locked it stays 10 for both types.
    for (const Case& c : std::vector<Case>{{ModifierType::Multiply, false, 10},
                                           {ModifierType::Multiply, true, 30},
                                           {ModifierType::Add, true, 13},
                                           {ModifierType::Add, false, 10}}) {
        FollowedUpgrade followed([&](UpgradeModifierController& m) {
            m.type = c.type;
            m.baseModifier = 3;
            m.modifierIncrease = 0;
            m.unlocksWithUpgrade = true;
        });
        followed.upgrade->SetUnlockedSelf(c.upgradeUnlocked);
        EXPECT_EQ(followed.modifier->Unlocked(), c.upgradeUnlocked);
        // Locking affects Apply and not the number itself, which stays 3.
        EXPECT_EQ(followed.modifier->CurrentModifier(), 3);
        EXPECT_EQ(followed.modifier->Apply(10), c.applied)
            << static_cast<int>(c.type) << " " << c.upgradeUnlocked;

        // A static modifier has no upgrade to wait for, so it applies in the locked cases too.
        platform::Engine engine;
        auto& fixed = Build<StaticModifierController>(engine.GetScene(), "Static", [&](auto& m) {
            m.modifier = 3;
            m.type = c.type;
        });
        EXPECT_EQ(fixed.Apply(10), c.type == ModifierType::Add ? 13 : 30);
    }
}

TEST(LevelModifier, FollowsThePlayerLevelWithASingleOptionalUpperBound) {
    struct Case {
        IncreaseMethod method;
        float base, increase, max;
        int level;
        float expected;
    };
    // A maximum of -1 means no bound, while 0 is a real one: 100 + 50 * 3 = 250 is kept with -1,
    // cut to 200 by 200 and cut to 0 by 0. Percent gives 100 * 1.5 * 1.5 = 225.
    const std::vector<Case> cases = {
        {IncreaseMethod::Value, 100, 50, -1, 0, 100},     {IncreaseMethod::Value, 100, 50, -1, 3, 250},
        {IncreaseMethod::Value, 100, 50, 200, 3, 200},    {IncreaseMethod::Value, 100, 50, 0, 3, 0},
        {IncreaseMethod::Percent, 100, 1.5f, -1, 2, 225}, {IncreaseMethod::Percent, 100, 0.5f, -1, 2, 25},
    };
    for (const Case& c : cases) {
        platform::Engine engine;
        LevelModifierController* modifier = nullptr;
        IdleManager* manager = nullptr;
        {
            platform::Scene::BuildScope build(engine.GetScene());
            manager = &Build<IdleManager>(engine.GetScene(), "Idle");
            modifier = &Build<LevelModifierController>(engine.GetScene(), "Xp", [&](auto& m) {
                m.increaseMethod = c.method;
                m.baseModifier = c.base;
                m.modifierIncrease = c.increase;
                m.maxModifier = c.max;
            });
        }
        engine.Step();
        // The level is written straight into the field, and Validate passes it on to the modifier,
        // which was given no manager and follows the one in its scene.
        manager->level = c.level;
        manager->Validate();
        EXPECT_FLOAT_EQ(modifier->CurrentModifier(), c.expected)
            << c.base << " " << c.increase << " " << c.level;
    }
}
