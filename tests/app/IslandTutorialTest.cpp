#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include "GameScenes.h"
#include "IslandScene.h"
#include "foundation/Extensions.h"
#include "idle/IdleManager.h"
#include "idle/UpgradeController.h"
#include "interaction/InteractionController.h"
#include "onboarding/OnboardingAction.h"
#include "onboarding/OnboardingManager.h"
#include "persistence/SavedEntityImplementation.h"
#include "platform/assets/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Storage.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "support/TempDataFolder.h"
#include "ui/GoalStrip.h"

namespace {

// One launch of the island over a data folder, with its preference store.
struct IslandLaunch {
    platform::Storage storage;
    platform::Engine engine;
    platform::Preferences& preferences;
    OnboardingManager* tutorial = nullptr;

    explicit IslandLaunch(const std::filesystem::path& folder)
        : storage(folder), preferences(engine.AddService<platform::Preferences>(storage)) {
        app::RegisterComponents();
        const platform::LoadResult loaded = platform::SceneLoader::Of(engine).LoadScene(
            app::AssetsFolder() / "scenes" / app::IslandScene::kFileName);
        EXPECT_TRUE(loaded.ok) << loaded.error;
        engine.Step();
        tutorial = engine.GetScene().FindObjectOfType<OnboardingManager>(true);
    }
    ~IslandLaunch() { engine.Quit(); }

    bool Shown(std::string_view path) {
        const platform::SceneObject* object = engine.GetScene().Find(path);
        return object && object->ActiveInHierarchy();
    }
    bool Interactable(std::string_view path) {
        return engine.GetScene().Find(path)->GetComponent<InteractionController>()->interactable;
    }
    std::string TutorialRecord() const {
        return tutorial->GetSceneObject().GetComponent<IdleFramework::SavedEntityImplementation>()->Id();
    }
    int StoredStep() const { return preferences.GetInt(OnboardingManager::kIndexKey, -1); }
    int ActionCount() const { return static_cast<int>(tutorial->actions.size()); }
};

nlohmann::json ReadSave(const TempDataFolder& folder) {
    const std::string text = folder.Read("save_data.json");
    return text.empty() ? nlohmann::json{{"entities", nlohmann::json::object()}}
                        : nlohmann::json::parse(text);
}

// Puts the tutorial's step into the save file as the game writes it, or, with no step, leaves the
// tutorial's record without one, as a save from before the step was kept there.
void WriteSavedStep(const TempDataFolder& folder, const std::string& record, std::optional<int> step) {
    nlohmann::json save = ReadSave(folder);
    nlohmann::json& data = save["entities"][record]["data"];
    if (!data.is_object())
        data = nlohmann::json::object();
    data.erase(OnboardingManager::kIndexKey);
    if (step)
        data[OnboardingManager::kIndexKey] = *step;
    folder.Write("save_data.json", save.dump());
}

}  // namespace

TEST(IslandTutorial, ARestartInTheMiddleResumesAtTheStoredStepWithTheWorldOpenedSoFar) {
    TempDataFolder folder;
    std::string record;
    {
        IslandLaunch first(folder.Path());
        ASSERT_NE(first.tutorial, nullptr);
        // A fresh install starts at the first catch, with the shop, the east pay spot's trigger and the
        // upgrade station still shut.
        EXPECT_EQ(first.tutorial->actionIndex, 0);
        first.engine.StepFrames(30);
        EXPECT_FALSE(first.Shown("Lab/Cashier"));
        EXPECT_FALSE(first.Shown("Lab/CustomerDoor"));
        EXPECT_FALSE(first.Interactable("Tiles/Tile_1_0/PaySpot"));
        EXPECT_FALSE(first.Shown("Lab/UpgradeStation"));
        record = first.TutorialRecord();
    }
    // A player who came as far as buying the east tile left the game there.
    WriteSavedStep(folder, record, 6);
    folder.Write("preferences.json", "{\"onboarding_action_index\": 6}");
    IslandLaunch second(folder.Path());
    ASSERT_NE(second.tutorial, nullptr);
    EXPECT_EQ(second.tutorial->actionIndex, 6);
    ASSERT_NE(second.tutorial->CurrentAction(), nullptr);
    EXPECT_TRUE(second.tutorial->CurrentAction()->IsCurrent());
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(second.tutorial->actions[i]->IsDone()) << i;
    // The gates of the steps already done opened the world again without running those steps.
    second.engine.StepFrames(2);
    EXPECT_TRUE(second.Shown("Lab/Cashier"));
    EXPECT_TRUE(second.Shown("Lab/CustomerDoor"));
    EXPECT_TRUE(second.Interactable("Tiles/Tile_1_0/PaySpot"));
    EXPECT_FALSE(second.Shown("Lab/UpgradeStation")) << "gated until the east tile is bought";
}

// A new game is new everywhere: the tutorial starts over with the world, whatever the preference store
// remembers of the game that was put aside.
TEST(IslandTutorial, ARejectedSaveStartsTheTutorialOverWithTheNewGame) {
    for (const bool badLevel : {false, true}) {
        SCOPED_TRACE(badLevel ? "the player's level is a text" : "not JSON");
        TempDataFolder folder;
        std::string record, economy;
        int finished = 0;
        {
            IslandLaunch played(folder.Path());
            record = played.TutorialRecord();
            economy = played.engine.GetScene()
                          .FindObjectOfType<IdleFramework::IdleManager>()
                          ->GetSceneObject()
                          .GetComponentInParent<IdleFramework::SavedEntityImplementation>(true)
                          ->Id();
            played.tutorial->Complete();
            finished = played.ActionCount() + 1;
        }
        nlohmann::json save = ReadSave(folder);
        ASSERT_EQ(save["entities"][record]["data"][OnboardingManager::kIndexKey], finished);
        if (badLevel) {
            save["entities"][economy]["data"]["level"] = "yes";
            folder.Write("save_data.json", save.dump());
        } else {
            folder.Write("save_data.json", "{\"entities\": {\"" + record + "\": ");
        }

        IslandLaunch fresh(folder.Path());
        EXPECT_EQ(fresh.tutorial->actionIndex, 0);
        EXPECT_TRUE(fresh.tutorial->actions[0]->IsCurrent());
        for (const auto& action : fresh.tutorial->actions)
            EXPECT_FALSE(action->IsDone()) << action->GetSceneObject().Name();
        EXPECT_EQ(fresh.StoredStep(), 0);
        fresh.engine.StepFrames(2);
        EXPECT_FALSE(fresh.Shown("Lab/Cashier")) << "the gates shut again with their steps";
        EXPECT_FALSE(fresh.Shown("Lab/UpgradeStation"));
        const bool keptAside =
            std::any_of(std::filesystem::directory_iterator(folder.Path()),
                        std::filesystem::directory_iterator(), [](const auto& entry) {
                            return entry.path().filename().string().starts_with("save_data.unreadable-");
                        });
        EXPECT_TRUE(keptAside);
    }
}

// The save holds the step of the world it restores: the preference store lost, unreadable or out of
// step does not replay the tutorial over an advanced save, and comes back in step with it.
TEST(IslandTutorial, TheSavedStepWinsOverThePreferenceStore) {
    struct Case {
        const char* what;
        const char* preferences;  // nullptr: the file is gone
    };
    const Case cases[] = {
        {"lost", nullptr},
        {"unreadable", "{\"onboarding_action_index\": "},
        {"from an earlier moment", "{\"onboarding_action_index\": 2}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDataFolder folder;
        std::string record;
        {
            IslandLaunch played(folder.Path());
            record = played.TutorialRecord();
        }
        WriteSavedStep(folder, record, 8);
        std::filesystem::remove(folder.Path() / "preferences.json");
        if (c.preferences)
            folder.Write("preferences.json", c.preferences);

        IslandLaunch again(folder.Path());
        EXPECT_EQ(again.tutorial->actionIndex, 8);
        EXPECT_TRUE(again.tutorial->actions[8]->IsCurrent());
        EXPECT_TRUE(again.tutorial->actions[7]->IsDone());
        EXPECT_EQ(again.StoredStep(), 8);
        again.engine.StepFrames(2);
        EXPECT_TRUE(again.Shown("Lab/UpgradeStation")) << "opened by a step before the saved one";
    }
}

// A save from before the step was kept in it has only the preference store's step to go by.
TEST(IslandTutorial, ASaveWithoutTheStepKeepsThePreferenceStoresStep) {
    TempDataFolder folder;
    std::string record;
    {
        IslandLaunch played(folder.Path());
        record = played.TutorialRecord();
    }
    WriteSavedStep(folder, record, std::nullopt);
    folder.Write("preferences.json", "{\"onboarding_action_index\": 6}");
    IslandLaunch again(folder.Path());
    EXPECT_EQ(again.tutorial->actionIndex, 6);
    EXPECT_EQ(again.StoredStep(), 6);
}

// After the tutorial the goal strip names the next thing worth buying with its price and a bar of the
// money towards it; a tap points the compass at it, and buying it shows "Goal done" and gives experience.
TEST(IslandTutorial, AfterItTheGoalStripLeadsFromOnePurchaseToTheNext) {
    TempDataFolder folder;
    std::string record;
    int steps = 0;
    {
        IslandLaunch first(folder.Path());
        record = first.TutorialRecord();
        steps = first.ActionCount();
        auto& strip = *first.engine.GetScene().Find("MainUI/Goal")->GetComponent<GoalStrip>();
        first.engine.RunFor(0.5);
        EXPECT_FALSE(strip.panel->ActiveSelf()) << "hidden while the tutorial runs";
    }
    WriteSavedStep(folder, record, steps);
    IslandLaunch game(folder.Path());
    auto& strip = *game.engine.GetScene().Find("MainUI/Goal")->GetComponent<GoalStrip>();
    auto& idle = *IdleFramework::IdleManager::Instance();
    game.engine.RunFor(0.5);
    ASSERT_TRUE(strip.panel->ActiveSelf());
    // Station 2's bats and scorpions and the next ring's bats and scorpions wait for hunting level 2.
    const Goal first = strip.Current();
    ASSERT_EQ(first.kind, Goal::Kind::Upgrade) << first.title;
    auto* hunting = dynamic_cast<IdleFramework::UpgradeController*>(first.what.Get());
    ASSERT_NE(hunting, nullptr);
    EXPECT_EQ(hunting->id, "player_hunting_level");
    EXPECT_EQ(strip.priceText->Text(), IdleFramework::Extensions::FormatCoins(hunting->CurrentPrice()));
    idle.AddMoney(std::round(hunting->CurrentPrice() / 2) - idle.CurrentMoney());
    game.engine.RunFor(0.1);
    EXPECT_NEAR(strip.progressFill->AnchorMax().x, idle.CurrentMoney() / hunting->CurrentPrice(), 0.01f);

    strip.button->Click();
    game.engine.RunFor(0.5);
    EXPECT_TRUE(strip.Pointing());
    EXPECT_TRUE(strip.compass->ActiveSelf());

    const float xp = idle.CurrentXp();
    const int level = idle.CurrentLevel();
    hunting->SetLevel(hunting->Level() + 1);
    game.engine.RunFor(0.5);
    EXPECT_EQ(strip.GoalsDone(), 1);
    EXPECT_TRUE(strip.doneNotice->ActiveSelf());
    EXPECT_TRUE(idle.CurrentLevel() > level || idle.CurrentXp() >= xp + strip.goalXp - 0.01f);
    // With bats and scorpions in reach the next station is worth most.
    EXPECT_EQ(strip.Current().kind, Goal::Kind::Station) << strip.Current().title;
    EXPECT_FALSE(strip.Pointing()) << "a new goal waits for its own tap";
    game.engine.RunFor(strip.doneSeconds + 0.5);
    EXPECT_FALSE(strip.doneNotice->ActiveSelf());
}
