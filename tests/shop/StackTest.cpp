/*
 * Checks the item stacks from the bare capacity rules up to the two that arrange their items in
 * the scene. Push and Pop decide whether a change is accepted and announce it, while the derived
 * stacks also place the items: a pile bends them towards a pole end, and a display seats them on
 * reserved slots. Layout happens within Push and Pop, so most positions are checked without
 * running the engine; only the swaying pole needs simulated time.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "shop/DisplayStackController.h"
#include "shop/MoneyStackController.h"
#include "shop/ResourceStackController.h"

using namespace platform;

namespace {

// The items belong to the scene and the stacks are given pointers to them, so the stage has to
// outlive every pointer a test keeps.
struct Stage {
    Engine engine;
    Scene& scene = engine.GetScene();

    ResourceController& Item(float height = 1.0f) {
        auto& item = scene.CreateObject("Item").AddComponent<ResourceController>();
        item.size = {1.0f, height, 1.0f};
        return item;
    }
};

// Compares each component within 1e-5, as the positions pass through parent transforms and pick up
// rounding.
void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, 1e-5f)))
        << actual.x << ", " << actual.y << ", " << actual.z;
}

}  // namespace

TEST(ItemStack, CapacityRulesForUnboundedEmptyAndSmallStacks) {
    struct Case {
        int size;
        int items;
        bool hasMax;
        bool fitsOne;
        bool fitsNone;
        bool pushed;
    };
    // A size of -1 means no limit. A size of 0 refuses even CanFit(0), whereas a full stack of 3
    // still fits nothing more, literally: CanFit(0) is true and CanFit(1) is false.
    for (const Case& c : std::vector<Case>{{-1, 5, false, true, true, true},
                                           {0, 0, true, false, false, false},
                                           {3, 3, true, false, true, false},
                                           {3, 2, false, true, true, true}}) {
        SCOPED_TRACE(c.size);
        Stage stage;
        auto& stack = stage.scene.CreateObject("Stack").AddComponent<MoneyStackController>();
        stack.SetSize(c.size == 0 ? -1 : c.size);
        for (int i = 0; i < c.items; ++i)
            ASSERT_TRUE(stack.Push(&stage.Item()));
        // Set again after filling, so the rules are read with the final capacity and count in
        // place. The last push must then agree with CanFit(1).
        stack.SetSize(c.size);
        EXPECT_EQ(stack.HasMaxItems(), c.hasMax);
        EXPECT_EQ(stack.CanFit(1), c.fitsOne);
        EXPECT_EQ(stack.CanFit(0), c.fitsNone);
        EXPECT_EQ(stack.Push(&stage.Item()), c.pushed);
        // A refused push leaves the count as it was.
        EXPECT_EQ(stack.Count(), c.items + (c.pushed ? 1 : 0));
    }
}

TEST(ItemStack, LoweringTheCapacityBelowTheCountKeepsTheItemsAndTakesMore) {
    Stage stage;
    auto& stack = stage.scene.CreateObject("Stack").AddComponent<ResourceStackController>();
    stack.SetSize(3);
    for (int i = 0; i < 3; ++i)
        stack.Push(&stage.Item());
    stack.SetSize(2);
    EXPECT_EQ(stack.Count(), 3);
    // Full means the count equals the capacity: 3 of 3 is full, but 3 of 2 is not, so the fourth
    // item goes in.
    EXPECT_FALSE(stack.HasMaxItems());
    EXPECT_TRUE(stack.Push(&stage.Item()));
}

TEST(ItemStack, EveryAcceptedChangeIsAnnouncedOnce) {
    Stage stage;
    auto& stack = stage.scene.CreateObject("Stack").AddComponent<MoneyStackController>();
    std::vector<std::pair<size_t, size_t>> changes;
    // Records how many items each event adds and removes, so a missing, doubled or merged event
    // shows up in the comparison at the end.
    stack.AddStackChangedListener([&](ResourceStack* sender, const StackChangedEventArgs<ResourceItem>& e) {
        EXPECT_EQ(sender, &stack);
        changes.emplace_back(e.added.size(), e.removed.size());
    });
    ResourceController& item = stage.Item();
    stack.Push(&item);
    EXPECT_EQ(stack.Pop(), &item);
    EXPECT_FALSE(stack.Pop());  // empty: nothing, and no event
    // Neither the change of capacity nor the push refused because of it may add an event.
    stack.SetSize(0);
    EXPECT_FALSE(stack.Push(&item));
    EXPECT_EQ(changes, (std::vector<std::pair<size_t, size_t>>{{1, 0}, {0, 1}}));
}

TEST(ItemStack, APileBendsTowardsItsPoleEndByTheSquareOfItsHeight) {
    Stage stage;
    SceneObject& container = stage.scene.CreateObject("Container");
    container.GetTransform().SetPosition({5, 0, 5});
    // The pole's base stands so that the tip, at local (0, 0, 4), lies at (2, 0, 0) in the container.
    SceneObject& pole = stage.scene.CreateObject("Pole", &container.GetTransform());
    pole.GetTransform().SetLocalPosition({2, 0, -4});
    SceneObject& tip = stage.scene.CreateObject("Tip", &pole.GetTransform());
    auto& stack = stage.scene.CreateObject("Pile").AddComponent<ResourceStackController>();
    stack.stackContainer = &container;
    stack.poleEnd = &tip;

    // The heights add up to 4, and the stack moves the tip to that distance along the pole, which
    // brings it to (2, 0, 0) in the container.
    std::vector<ResourceController*> items{&stage.Item(1), &stage.Item(1), &stage.Item(2)};
    for (ResourceController* item : items)
        stack.Push(item);
    ExpectNear(tip.GetTransform().LocalPosition(), {0, 0, 4});
    ExpectNear(items[0]->GetTransform().LocalPosition(), {0, 0, 0});
    // An item whose base is at height h shifts by the tip's offset times (h / 4) squared: 2 *
    // (1/4)^2 = 0.125 here, and 2 * (2/4)^2 = 0.5 for the item above. Each push changes the total
    // height, so the items below have to be placed anew as well.
    ExpectNear(items[1]->GetTransform().LocalPosition(), {0.125f, 1, 0});
    ExpectNear(items[2]->GetTransform().LocalPosition(), {0.5f, 2, 0});
    EXPECT_EQ(items[2]->GetTransform().Parent(), &container.GetTransform());

    // The pole sways: the pile follows within one physics step.
    pole.GetTransform().SetLocalPosition({-2, 0, -4});
    stage.engine.RunFor(0.05);
    ExpectNear(items[2]->GetTransform().LocalPosition(), {-0.5f, 2, 0});

    // A popped item leaves the container, keeping its place in the world.
    const glm::vec3 world = items[2]->GetTransform().Position();
    EXPECT_EQ(stack.Pop(), items[2]);
    EXPECT_EQ(items[2]->GetTransform().Parent(), nullptr);
    ExpectNear(items[2]->GetTransform().Position(), world);
    // Losing the item of height 2 shortens the pile from 4 to 2, and the tip follows.
    ExpectNear(tip.GetTransform().LocalPosition(), {0, 0, 2});
}

TEST(ItemStack, ADisplayReservesItsSlotsInOrderAndSeatsItemsOnThem) {
    Stage stage;
    SceneObject& shelf = stage.scene.CreateObject("Shelf");
    std::vector<SceneObject*> slots;
    for (int i = 0; i < 3; ++i) {
        slots.push_back(&stage.scene.CreateObject("Slot", &shelf.GetTransform()));
        slots.back()->GetTransform().SetLocalPosition({static_cast<float>(i), 0, 0});
    }
    DisplayStackController* display = nullptr;
    {
        Scene::BuildScope build(stage.scene);
        display = &stage.scene.CreateObject("Display").AddComponent<DisplayStackController>();
        // The display takes its capacity from these positions; no SetSize is called, yet Size() is
        // 3.
        for (SceneObject* slot : slots)
            display->positions.emplace_back(slot);
    }
    std::vector<ResourceController*> items{&stage.Item(), &stage.Item(), &stage.Item(), &stage.Item()};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(display->GetNextPositionTransform(items[i]), slots[i]);
    EXPECT_EQ(display->GetNextPositionTransform(items[3]), nullptr);
    EXPECT_EQ(display->Size(), 3);

    items[0]->GetTransform().SetPosition({9, 9, 9});
    display->Push(items[0]);
    display->Push(items[1]);
    // The item goes to the slot it reserved, not to the first one free at the time of the push.
    EXPECT_EQ(items[1]->GetTransform().Parent(), &slots[1]->GetTransform());
    ExpectNear(items[1]->GetTransform().Position(), {1, 0, 0});
    // Reservations do not count as items: two of three are in, although all three slots are spoken
    // for.
    EXPECT_FALSE(display->HasMaxItems());

    // Leaving frees the item's slot for the next reservation.
    display->Remove(items[1]);
    // Slot 0 is occupied and slot 2 is still reserved for the third item, so the freed slot 1 is
    // the only one left to give.
    EXPECT_EQ(display->GetNextPositionTransform(items[3]), slots[1]);
}
