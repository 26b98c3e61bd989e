/*
 * Builds an economy and the main overlay on top of it, and offers small readers for what the
 * overlay shows. The constructor goes from the bottom up, since each layer holds pointers to the
 * one before: currency and upgrades, the idle manager, the labels and cards, and last the
 * UIManager that ties them together. One engine step then follows, so tests begin with a scene
 * that has already run a frame. Upgrade and Panel are the builders for a single upgrade and its
 * card.
 */
#pragma once

#include <string>
#include <vector>

#include "creatures/CreatureManager.h"
#include "idle/CurrencyController.h"
#include "idle/IdleManager.h"
#include "idle/UpgradeController.h"
#include "idle/UpgradeModifierController.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiFactory.h"
#include "support/idle/IdleFixture.h"
#include "ui/UIManager.h"
#include "ui/UpgradePanel.h"

namespace ui_test {

// A saved economy (money, the hunting upgrade and a walking-speed upgrade) and the main overlay with
// one card per upgrade, built the way a scene file builds them.
struct MainUi {
    // Declared first, so it exists before the constructor body builds into it and is destroyed
    // after the other members. The raw pointers below refer to objects in this scene.
    idletest::SavedScene scene;
    IdleFramework::CurrencyController* money = nullptr;
    IdleFramework::UpgradeController* hunting = nullptr;
    IdleFramework::UpgradeController* walking = nullptr;
    IdleFramework::UpgradeController* capacity = nullptr;
    CreatureManager* creatures = nullptr;
    UIManager* ui = nullptr;
    UpgradePanel* huntingPanel = nullptr;
    UpgradePanel* walkingPanel = nullptr;
    std::vector<platform::SceneObject*> pictures;

    // The arguments set the cases the walking card can be in: a level equal to walkingMax starts
    // it maxed, and startMoney decides what can be paid for.
    explicit MainUi(float startMoney = 0, int walkingLevel = 0, int walkingMax = 10) {
        using idletest::Build;
        platform::Scene& s = scene.Scene();
        {
            // Covers the whole construction and ends before the engine step, so no frame runs
            // while pointers are still being filled in.
            platform::Scene::BuildScope build(s);
            money = &Build<IdleFramework::CurrencyController>(
                s, "Money",
                [&](auto& c) {
                    c.id = "money";
                    c.prefix = "money";
                    c.amount = startMoney;
                },
                scene.Parent());
            hunting = &Upgrade("Hunting", UIManager::kHuntingUpgradeId, 1, 5, 120);
            walking = &Upgrade("Walking", "player_walking_speed", walkingLevel, walkingMax, 50);
            // Capacity 2 + 1 per level, as on the island.
            capacity = &Upgrade("Capacity", "player_catching_capacity", 8, 8, 80);
            // At its level of 8 this gives 2 + 8 = 10. The capacity member must be assigned before
            // this statement, because the lambda reads it through this.
            capacity->modifiers = {&Build<IdleFramework::UpgradeModifierController>(
                s, "CapacityValue",
                [this](auto& m) {
                    m.upgrade = capacity;
                    m.baseModifier = 2;
                    m.modifierIncrease = 1;
                },
                &capacity->GetTransform())};
            Build<IdleFramework::IdleManager>(s, "Idle", [this](auto& m) {
                m.currencies = {money};
                // Capacity is part of the economy but gets no card further down.
                m.upgrades = {hunting, walking, capacity};
            });
            creatures = &Build<CreatureManager>(s, "Creatures", [](auto& m) { m.persistent = false; });
            platform::Canvas& canvas = platform::ui::CreateCanvas(s, "Canvas");
            platform::Transform& root = canvas.GetTransform();
            // The labels start empty, so any text found in them later was written after they were
            // made.
            auto& level = platform::ui::CreateText(root, "Level", "", 40);
            auto& cash = platform::ui::CreateText(root, "Money", "", 40);
            auto& counter = platform::ui::CreateText(root, "Creatures", "", 40);
            platform::SceneObject& canvasObject = s.CreateObject("Upgrades", &root);
            huntingPanel = &Panel(canvasObject, "HuntingCard", hunting);
            walkingPanel = &Panel(canvasObject, "WalkingCard", walking);
            platform::SceneObject& unlock = s.CreateObject("Unlock", &root);
            // The unlock window starts hidden. Its children keep their own active flags.
            unlock.SetActive(false);
            auto& unlockLevel = platform::ui::CreateText(unlock.GetTransform(), "Level", "", 40);
            // Created in index order and handed to the UIManager in the same order, so pictures[0]
            // is its first unlockable creature.
            for (int i = 0; i < 3; ++i)
                pictures.push_back(&s.CreateObject("Picture" + std::to_string(i), &unlock.GetTransform()));
            ui = &Build<UIManager>(s, "UIManager", [&](UIManager& m) {
                m.persistent = false;
                m.mainCanvas = &canvas.GetSceneObject();
                m.levelText = &level;
                m.moneyText = &cash;
                m.creatureText = &counter;
                m.upgradeCanvas = &canvasObject;
                m.upgradePanels = {huntingPanel, walkingPanel};
                m.unlockUI = &unlock;
                // This is the label inside the unlock window; the one made earlier under the same
                // name "Level" goes to levelText.
                m.huntingLevelText = &unlockLevel;
                for (platform::SceneObject* picture : pictures)
                    m.unlockableCreatures.emplace_back(picture);
            });
        }
        // Must stay outside the block above, so the build scope has closed before the first frame.
        scene.engine.Step();
    }

    // Creates one upgrade under the saved scene's parent. All upgrades share the same price growth
    // of 0.5 in percent mode and differ in id, level, limit and base price.
    IdleFramework::UpgradeController& Upgrade(const std::string& name, const std::string& id, int level,
                                              int maxLevel, float price) {
        return idletest::Build<IdleFramework::UpgradeController>(
            scene.Scene(), name,
            [&](IdleFramework::UpgradeController& u) {
                u.id = id;
                // The id doubles as the prefix, so upgrades with different ids never share one.
                u.prefix = id;
                u.level = level;
                u.maxLevel = maxLevel;
                u.basePrice = price;
                u.increaseMethod = IdleFramework::IncreaseMethod::Percent;
                u.priceIncrease = 0.5f;
            },
            scene.Parent());
    }

    // Builds the card's parts first and adds the panel to the card itself, then links them.
    // Disable, BuyInfo and Maxed are all left active here; which of them shows is decided later,
    // not by this function.
    UpgradePanel& Panel(platform::SceneObject& canvas, const std::string& name,
                        IdleFramework::UpgradeController* upgrade) {
        platform::Scene& s = scene.Scene();
        platform::Transform& card = platform::ui::CreateRect(canvas.GetTransform(), name).GetTransform();
        auto& level = platform::ui::CreateText(card, "Level", "", 30);
        auto& cost = platform::ui::CreateText(card, "Cost", "", 30);
        auto& button = platform::ui::CreateButton(card, "Buy", "Buy", glm::vec4(1));
        platform::SceneObject& disable = s.CreateObject("Disable", &card);
        platform::SceneObject& buy = platform::ui::CreateRect(card, "BuyInfo").GetSceneObject();
        platform::SceneObject& maxed = s.CreateObject("Maxed", &card);
        UpgradePanel& panel = card.Owner().AddComponent<UpgradePanel>();
        panel.upgradeLevel = &level;
        panel.upgradeCost = &cost;
        panel.upgradeBtn = &button;
        panel.disable = &disable;
        panel.buyInfo = &buy;
        panel.maxedInfo = &maxed;
        panel.upgrade = upgrade;
        return panel;
    }

    static std::string Text(const platform::Ref<platform::TextLabel>& label) {
        // The marker tells a label that is not set from one whose text is empty.
        return label ? label->Text() : "<none>";
    }
    static bool Shown(const platform::Ref<platform::SceneObject>& object) {
        // Looks at the object's own flag only, so a picture can count as shown while the unlock
        // window around it is off. A reference that is not set counts as not shown.
        return object && object->ActiveSelf();
    }
    static bool Buyable(const UpgradePanel& panel) {
        // Both signs must agree: the button takes input and the disable cover is off. The button
        // is dereferenced, so the panel needs one, as those from Panel have.
        return panel.upgradeBtn->Interactable() && !Shown(panel.disable);
    }
};

}  // namespace ui_test
