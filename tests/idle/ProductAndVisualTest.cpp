/*
 * Works out product prices, and the visibility of scene objects from levels. A price starts at the
 * product's own base price or at one derived from a base product, then passes through the
 * modifiers in list order; validating a product or modifier also recomputes the products that
 * follow it. Visuals compare a level, from the manager or from an upgrade, with a range and show
 * or hide their objects. Many tests change fields directly and then check which call makes the
 * dependent object catch up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "idle/CurrencyController.h"
#include "idle/IdleManager.h"
#include "idle/ModifierController.h"
#include "idle/ProductController.h"
#include "idle/UpgradeController.h"
#include "idle/VisualController.h"
#include "support/idle/IdleFixture.h"

using namespace IdleFramework;
using idletest::Build;
using platform::Engine;

namespace {

// The modifier belongs to the engine's scene, so the reference is good for as long as that engine
// lives.
StaticModifierController& Fixed(Engine& engine, ModifierType type, float value) {
    return Build<StaticModifierController>(engine.GetScene(), "Modifier", [&](auto& m) {
        m.type = type;
        m.modifier = value;
    });
}

// Which of the visual's objects are shown, one character each: '#' shown, '.' hidden.
template <typename Visual>
std::string Shown(const Visual& visual) {
    // Every entry is dereferenced, so a list with null entries cannot be passed here.
    std::string shown;
    for (const auto& object : visual.sceneObjects)
        shown += object->ActiveSelf() ? '#' : '.';
    return shown;
}

}  // namespace

TEST(Product, ModifiersApplyInListOrder) {
    Engine engine;
    StaticModifierController& twice = Fixed(engine, ModifierType::Multiply, 2);
    StaticModifierController& plusFive = Fixed(engine, ModifierType::Add, 5);
    struct Case {
        std::vector<platform::Ref<ModifierController>> modifiers;
        float price;
    };
    // The order shows in the price: 10 * 2 + 5 = 25, but (10 + 5) * 2 = 30. With an empty list it
    // stays 10.
    for (const Case& c : std::vector<Case>{{{&twice, &plusFive}, 25}, {{&plusFive, &twice}, 30}, {{}, 10}}) {
        auto& product = Build<ProductController>(engine.GetScene(), "Product", [&](ProductController& p) {
            p.basePrice = 10;
            p.priceModifiers = c.modifiers;
        });
        engine.Step();
        // The base price is the value before modifiers, so it is the same in all three cases.
        EXPECT_EQ(product.CurrentBasePrice(), 10);
        EXPECT_EQ(product.CurrentPrice(), c.price);
    }
}

TEST(Product, InheritsTheCurrentOrTheAuthoredPriceOfItsBase) {
    struct Case {
        BaseProductMethod from;
        IncreaseMethod method;
        float basePrice;
    };
    // The base: authored price 20, doubled by a modifier to a current price of 40.
    for (const Case& c : std::vector<Case>{{BaseProductMethod::CurrentPrice, IncreaseMethod::Percent, 60},
                                           {BaseProductMethod::CurrentPrice, IncreaseMethod::Value, 41.5f},
                                           {BaseProductMethod::BasePrice, IncreaseMethod::Percent, 30}}) {
        Engine engine;
        StaticModifierController& twice = Fixed(engine, ModifierType::Multiply, 2);
        ProductController* base = nullptr;
        ProductController* product = nullptr;
        {
            platform::Scene::BuildScope build(engine.GetScene());
            base = &Build<ProductController>(engine.GetScene(), "Base", [&](ProductController& p) {
                p.basePrice = 20;
                p.priceModifiers = {&twice};
            });
            product = &Build<ProductController>(engine.GetScene(), "Product", [&](ProductController& p) {
                p.basePrice = 999;  // not used while a base is set
                p.baseProduct = base;
                p.baseProductPriceMethod = c.from;
                p.baseProductIncreaseMethod = c.method;
                // Percent multiplies and Value adds: 40 * 1.5 = 60 and 40 + 1.5 = 41.5, while the
                // authored price gives 20 * 1.5 = 30.
                p.baseProductIncrease = 1.5f;
            });
        }
        engine.Step();
        // The expected prices above are derived from this 40, so the case stops if it does not
        // hold.
        ASSERT_EQ(base->CurrentPrice(), 40);
        EXPECT_EQ(product->CurrentBasePrice(), c.basePrice) << static_cast<int>(c.from);
    }
}

TEST(Product, FollowsItsBaseAndTheModifiersItHolds) {
    Engine engine;
    StaticModifierController& twice = Fixed(engine, ModifierType::Multiply, 2);
    StaticModifierController& plusFive = Fixed(engine, ModifierType::Add, 5);
    ProductController* base = nullptr;
    ProductController* product = nullptr;
    {
        platform::Scene::BuildScope build(engine.GetScene());
        base = &Build<ProductController>(engine.GetScene(), "Base", [](auto& p) { p.basePrice = 10; });
        product = &Build<ProductController>(engine.GetScene(), "Product", [&](ProductController& p) {
            p.baseProduct = base;
            p.baseProductPriceMethod = BaseProductMethod::CurrentPrice;
            p.priceModifiers = {&twice};
        });
    }
    engine.Step();
    EXPECT_EQ(product->CurrentPrice(), 20);
    base->basePrice = 12;
    // Validating the base recomputes it and carries on to the product: 12 * 2 = 24.
    base->Validate();
    EXPECT_EQ(product->CurrentPrice(), 24);

    product->AddPriceModifier(plusFive);
    EXPECT_EQ(product->CurrentPrice(), 24);  // adding does not validate by itself
    // The product already follows the added modifier, so validating that one is enough to
    // recompute: 12 * 2 + 5 = 29.
    plusFive.Validate();
    EXPECT_EQ(product->CurrentPrice(), 29);

    // Removal takes the modifier out of the list and stops following it, but the old price of 29
    // stands until something else recomputes it.
    product->RemovePriceModifier(twice);
    twice.modifier = 3;
    twice.Validate();  // no longer followed
    EXPECT_EQ(product->CurrentPrice(), 29);
    // Just the added 5 is left now: 12 + 5 = 17.
    product->Validate();
    EXPECT_EQ(product->CurrentPrice(), 17);

    // Clearing also ends the following, so validating plusFive leaves 17 in place until the
    // product itself is validated and falls back to the inherited 12.
    product->ClearPriceModifiers();
    plusFive.Validate();
    EXPECT_EQ(product->CurrentPrice(), 17);
    product->Validate();
    EXPECT_EQ(product->CurrentPrice(), 12);
}

TEST(Product, ChargesInItsOwnCurrencyOrInMoney) {
    Engine engine;
    IdleManager& manager = Build<IdleManager>(engine.GetScene(), "Idle");
    auto& money = Build<CurrencyController>(engine.GetScene(), "Money");
    auto& gems = Build<CurrencyController>(engine.GetScene(), "Gems");
    // Money comes first in the list, and it is what a product without a currency of its own
    // charges in.
    manager.currencies = {&money, &gems};
    auto& plain = Build<ProductController>(engine.GetScene(), "Plain");
    auto& precious =
        Build<ProductController>(engine.GetScene(), "Precious", [&](auto& p) { p.currency = &gems; });
    EXPECT_EQ(plain.Currency(), &money);
    EXPECT_EQ(precious.Currency(), &gems);
}

TEST(VisualLevel, ShowsItsObjectsWithinTheLevelRange) {
    // Both ends of the range are included, so 2 to 4 gives three shown levels; a maximum of -1
    // leaves the range open at the top. The character at index n of the string stands for level n.
    struct Case {
        int minLevel, maxLevel;
        std::string shownAtLevels0To6;
    };
    for (const Case& c :
         std::vector<Case>{{2, -1, "..#####"}, {2, 4, "..###.."}, {0, 0, "#......"}, {0, -1, "#######"}}) {
        std::string shown;
        for (int level = 0; level <= 6; ++level) {
            // Each level gets a fresh engine, as the level is set before the first step and the
            // visual picks it up there.
            Engine engine;
            IdleManager* manager = nullptr;
            VisualLevelController* visual = nullptr;
            {
                platform::Scene::BuildScope build(engine.GetScene());
                manager = &Build<IdleManager>(engine.GetScene(), "Idle");
                platform::SceneObject& decoration = engine.GetScene().CreateObject("Decoration");
                visual =
                    &Build<VisualLevelController>(engine.GetScene(), "Visual", [&](VisualLevelController& v) {
                        v.minLevel = c.minLevel;
                        v.maxLevel = c.maxLevel;
                        v.sceneObjects = {&decoration, nullptr};  // missing entries are skipped
                    });
            }
            manager->level = level;
            engine.Step();
            // Read directly instead of through Shown, because the second entry is null.
            shown += visual->sceneObjects[0]->ActiveSelf() ? '#' : '.';
        }
        EXPECT_EQ(shown, c.shownAtLevels0To6) << c.minLevel << " " << c.maxLevel;
    }
}

TEST(VisualLevel, UpdatesWhenALevelUpIsReachedWhileEnabled) {
    Engine engine;
    IdleManager* manager = nullptr;
    VisualLevelController* visual = nullptr;
    {
        platform::Scene::BuildScope build(engine.GetScene());
        manager = &Build<IdleManager>(engine.GetScene(), "Idle");
        platform::SceneObject& decoration = engine.GetScene().CreateObject("Decoration");
        visual = &Build<VisualLevelController>(engine.GetScene(), "Visual", [&](VisualLevelController& v) {
            v.minLevel = 1;
            v.sceneObjects = {&decoration};
        });
    }
    // Set before the first step, so the visual begins below its minimum of 1 and hides the
    // decoration.
    manager->level = 0;
    manager->xp = 0;
    engine.Step();
    EXPECT_EQ(Shown(*visual), ".");

    manager->level = 1;  // as if confirmed earlier; the visual hears of it at the next level-up
    EXPECT_EQ(Shown(*visual), ".");
    manager->AddXp(1);  // without a level modifier every gain reaches the requirement
    EXPECT_EQ(Shown(*visual), "#");

    visual->SetEnabled(false);
    manager->level = 0;
    manager->LevelUp();
    manager->AddXp(1);
    EXPECT_EQ(Shown(*visual), "#");  // not followed while disabled
}

TEST(VisualUpgrade, UpdatesAfterEveryPurchaseOfItsUpgrade) {
    Engine engine;
    UpgradeController* upgrade = nullptr;
    UpgradeController* other = nullptr;
    VisualUpgradeController* visual = nullptr;
    {
        platform::Scene::BuildScope build(engine.GetScene());
        auto& money = Build<CurrencyController>(engine.GetScene(), "Money", [](auto& c) { c.amount = 100; });
        Build<IdleManager>(engine.GetScene(), "Idle", [&](IdleManager& m) { m.currencies = {&money}; });
        upgrade = &Build<UpgradeController>(engine.GetScene(), "Upgrade");
        // Level 5 is outside the visual's range of 1 to 1, so switching to this upgrade cannot
        // show the stall by itself.
        other = &Build<UpgradeController>(engine.GetScene(), "Other", [](auto& u) { u.level = 5; });
        platform::SceneObject& stall = engine.GetScene().CreateObject("Stall");
        visual =
            &Build<VisualUpgradeController>(engine.GetScene(), "Visual", [&](VisualUpgradeController& v) {
                v.minLevel = 1;
                v.maxLevel = 1;
                v.sceneObjects = {&stall};
            });
    }
    engine.Step();
    EXPECT_EQ(Shown(*visual), "#");  // without an upgrade nothing is updated

    visual->SetUpgrade(upgrade);
    // Applies the newly set upgrade, whose level 0 is below the range, so the stall is hidden.
    visual->UpdateState();
    EXPECT_EQ(Shown(*visual), ".");
    upgrade->Upgrade();
    EXPECT_EQ(Shown(*visual), "#");
    // The second purchase leads to level 2, above the maximum, so the stall shown at level 1
    // disappears again.
    upgrade->Upgrade();
    EXPECT_EQ(Shown(*visual), ".");

    visual->SetUpgrade(other);
    upgrade->SetLevel(1);
    upgrade->Upgrade();  // the old upgrade is not followed any more
    other->SetLevel(0);
    EXPECT_EQ(Shown(*visual), ".");
    // From level 0 to 1, back inside the range, and the purchase triggers the update without a
    // call to UpdateState.
    other->Upgrade();
    EXPECT_EQ(Shown(*visual), "#");
}

TEST(Visual, AuthoringKeepsTheRangeWellFormed) {
    struct Case {
        int minLevel, maxLevel, fixedMin, fixedMax;
    };
    // A negative minimum becomes 0, and a maximum below the minimum is raised to it, so 4 to 2
    // becomes 4 to 4. The maximum -1 is kept as the open end, while -5 counts as an ordinary value
    // below the minimum and becomes 2.
    for (const Case& c : std::vector<Case>{{-3, -1, 0, -1}, {4, 2, 4, 4}, {2, -5, 2, 2}, {1, 3, 1, 3}}) {
        Engine engine;
        auto& visual = Build<VisualLevelController>(engine.GetScene(), "Visual");
        visual.minLevel = c.minLevel;
        visual.maxLevel = c.maxLevel;
        visual.OnValidate();
        EXPECT_EQ(visual.minLevel, c.fixedMin);
        EXPECT_EQ(visual.maxLevel, c.fixedMax);
    }
}
