/*
 * Loads the interface template over a small economy scene, photographs it at a landscape and a
 * portrait size, and checks that it can be read. The fixture opens the window, writes the scene to
 * disk and loads it; the tests then switch panels through UIManager and call Shoot, which steps
 * the engine before reading the framebuffer. Layout is judged from glyph boxes in screen pixels,
 * drawn colours from samples of the picture, and text contrast by blending the components' colours
 * rather than from pixels. The pictures are left in a screenshots folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameScenes.h"
#include "foundation/Extensions.h"
#include "idle/CurrencyController.h"
#include "platform/assets/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Font.h"
#include "platform/render/RenderService.h"
#include "platform/render/Screen.h"
#include "platform/render/Screenshot.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/window/Window.h"
#include "ui/GoalStrip.h"
#include "ui/UIManager.h"
#include "ui/UpgradePanel.h"

using namespace platform;

namespace {

// The player upgrades of the island and the overlay template, its cards pointed at them.
std::string SceneText() {
    const std::string ui = std::string(MENAGERIE_ASSETS) + "/templates/main_ui.json";
    // The tests lean on these numbers: 12345 coins is the amount the money text must show, and
    // catching capacity at level 8 of 8 is the card that must read as maxed. The template's path
    // is spliced in between the two raw strings.
    return R"({"objects": [
  {"name": "Camera", "transform": {"position": [0, 10, -10]},
   "components": [{"type": "Camera", "settings": {"backgroundColor": [0.45, 0.72, 0.5, 1]}}]},
  {"name": "Economy", "children": [
    {"name": "Money", "components": [{"type": "CurrencyController", "settings": {"id": "money", "amount": 12345}}]},
    {"name": "WalkingSpeed", "components": [{"type": "UpgradeController", "settings": {
      "id": "player_walking_speed", "icon": "walking_speed", "level": 3, "maxLevel": 10, "basePrice": 50,
      "increaseMethod": "Percent", "priceIncrease": 0.35}}]},
    {"name": "HuntingLevel", "components": [{"type": "UpgradeController", "settings": {
      "id": "player_hunting_level", "icon": "hunting_level", "level": 2, "maxLevel": 5, "basePrice": 120,
      "increaseMethod": "Percent", "priceIncrease": 1.2}}]},
    {"name": "CatchingCapacity", "components": [{"type": "UpgradeController", "settings": {
      "id": "player_catching_capacity", "icon": "catching_capacity", "level": 8, "maxLevel": 8, "basePrice": 80,
      "increaseMethod": "Percent", "priceIncrease": 0.6, "modifiers": ["Economy/CatchingCapacity/Value"]}}],
     "children": [{"name": "Value", "components": [{"type": "UpgradeModifierController", "settings": {
      "upgrade": "Economy/CatchingCapacity", "baseModifier": 2, "modifierIncrease": 1}}]}]},
    {"name": "CatchingEfficiency", "components": [{"type": "UpgradeController", "settings": {
      "id": "player_catching_efficiency", "icon": "catching_efficiency", "level": 7, "maxLevel": 8, "basePrice": 100,
      "increaseMethod": "Percent", "priceIncrease": 0.5}}]},
    {"name": "Idle", "components": [{"type": "IdleManager", "settings": {"persistent": false,
      "currencies": ["Economy/Money"],
      "upgrades": ["Economy/WalkingSpeed", "Economy/HuntingLevel", "Economy/CatchingCapacity",
                   "Economy/CatchingEfficiency"]}}]}]},
  {"name": "Creatures", "components": [{"type": "CreatureManager", "settings": {"persistent": false}}]},
  {"template": ")" +
           ui + R"(", "overrides": [
    {"component": "UIManager", "settings": {"persistent": false}},
    {"object": "UpgradeCanvas/Panel/WalkingSpeed", "component": "UpgradePanel", "settings": {"upgrade": "Economy/WalkingSpeed"}},
    {"object": "UpgradeCanvas/Panel/HuntingLevel", "component": "UpgradePanel", "settings": {"upgrade": "Economy/HuntingLevel"}},
    {"object": "UpgradeCanvas/Panel/CatchingCapacity", "component": "UpgradePanel", "settings": {"upgrade": "Economy/CatchingCapacity"}},
    {"object": "UpgradeCanvas/Panel/CatchingEfficiency", "component": "UpgradePanel", "settings": {"upgrade": "Economy/CatchingEfficiency"}}]}
]})";
}

struct Placed {
    std::string path;
    glm::vec2 min, max;  // screen pixels
};

// Recurses to the root first, so the names come out from the top down with slashes, the form
// Scene::Find is given here: MainUI/Goal/Panel/Title.
std::string PathOf(const SceneObject& object) {
    const Transform* parent = object.GetTransform().Parent();
    return parent ? PathOf(parent->Owner()) + "/" + object.Name() : object.Name();
}

// The drawn extent of every visible label: its glyphs, through its rectangle, in screen pixels.
std::vector<Placed> VisibleTexts(Scene& scene) {
    std::vector<TextLabel*> labels;
    scene.FindObjectsOfType(labels);
    std::vector<Placed> placed;
    for (const TextLabel* label : labels) {
        const RectTransform* rect = label->GetComponent<RectTransform>();
        // Left out are labels that would draw nothing a player can see: without a rectangle,
        // without text, or faded to zero by their group.
        if (!rect || label->Text().empty() || EffectiveGroupState(label->GetSceneObject()).alpha <= 0)
            continue;
        const TextLayout layout = label->LayoutGlyphs();
        if (layout.glyphs.empty())
            continue;
        glm::vec2 low(1e9f), high(-1e9f);
        for (const GlyphQuad& glyph : layout.glyphs) {
            low = glm::min(low, glyph.min);
            high = glm::max(high, glyph.max);
        }
        const float scale = rect->GetRootCanvas()->ScaleFactor();
        const glm::mat3 toCanvas = rect->LocalToCanvas();
        // Two steps lead to the screen: the rectangle's matrix to canvas units, then the canvas
        // scale to pixels. The corners are sorted again afterwards because the matrix may turn an
        // axis round.
        const glm::vec2 a = glm::vec2(toCanvas * glm::vec3(low, 1)) * scale;
        const glm::vec2 b = glm::vec2(toCanvas * glm::vec3(high, 1)) * scale;
        placed.push_back({PathOf(label->GetSceneObject()), glm::min(a, b), glm::max(a, b)});
    }
    return placed;
}

// Reports each text that leaves the screen and each pair that overlaps, going on after a failure
// so one run shows them all.
void ExpectReadable(const std::vector<Placed>& texts, glm::vec2 screen) {
    for (const Placed& text : texts) {
        EXPECT_TRUE(text.min.x >= 0 && text.min.y >= 0 && text.max.x <= screen.x && text.max.y <= screen.y)
            << text.path << " leaves the screen: " << text.min.x << "," << text.min.y << " .. " << text.max.x
            << "," << text.max.y;
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const Placed& a = texts[i];
            const Placed& b = texts[j];
            // Two boxes are apart if they are separated on either axis. Touching counts as apart:
            // one ending at x = 100 and another starting at 100 pass.
            const bool apart =
                a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
            EXPECT_TRUE(apart) << a.path << " overlaps " << b.path;
        }
    }
}

std::filesystem::path ShotFolder() {
    const std::filesystem::path folder = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(folder);
    return folder;
}

class MainUiShot : public ::testing::TestWithParam<glm::ivec2> {
protected:
    void SetUp() override {
        app::RegisterComponents();
        const glm::ivec2 size = GetParam();
        // A failed ASSERT leaves SetUp here, but TearDown still runs, which is why service_ starts
        // as null and is tested there.
        ASSERT_EQ(window_.Open({"ui test", size.x, size.y, true, false, false}), WindowStatus::Ok)
            << window_.Error();
        service_ = &engine_.AddService<RenderService>(engine_.GetScene());
        service_->AttachGraphics(window_.FramebufferSize(), 1.0f);
        const std::filesystem::path scene = ShotFolder() / "main_ui_scene.json";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the loader opens it.
        std::ofstream(scene) << SceneText();
        const LoadResult loaded = SceneLoader::Of(engine_).LoadScene(scene);
        ASSERT_TRUE(loaded) << loaded.error;
        engine_.StepFrames(3);
    }
    void TearDown() override {
        if (service_)
            service_->DetachGraphics();
        window_.Close();
        Screen::Reset();
    }

    PixelImage Shoot(const std::string& name) {
        // Changes made by the test need a step to reach the framebuffer, so the engine runs before
        // it is read. The size goes into the file name, as in hud_1280x720.png, and keeps the two
        // parameters' pictures apart; a repeated name overwrites the earlier file.
        engine_.StepFrames(2);
        PixelImage image = ReadFramebuffer(window_.FramebufferSize());
        std::string error;
        const glm::ivec2 size = GetParam();
        const auto file =
            ShotFolder() / (name + "_" + std::to_string(size.x) + "x" + std::to_string(size.y) + ".png");
        EXPECT_TRUE(WritePng(file, image, error)) << error;
        return image;
    }

    // Members go in reverse order, the window before the engine, so TearDown detaches the renderer
    // itself while the window is still open.
    Engine engine_{Engine::Settings{.headless = false}};
    Window window_;
    RenderService* service_ = nullptr;
};

// How much of a region has a colour near the wanted one.
float Share(const PixelImage& image, glm::vec2 min, glm::vec2 max, glm::vec3 wanted) {
    int near = 0, all = 0;
    for (int y = static_cast<int>(min.y); y < static_cast<int>(max.y); y += 2) {
        for (int x = static_cast<int>(min.x); x < static_cast<int>(max.x); x += 2) {
            const glm::u8vec4 raw = image.At(x, y);
            const glm::vec3 pixel = glm::vec3(raw.r, raw.g, raw.b) / 255.0f;
            // Distance in RGB with channels from 0 to 1: being off by 0.08 in all three gives
            // 0.139 and counts, 0.1 in all three gives 0.173 and does not.
            near += glm::distance(pixel, wanted) < 0.15f;
            ++all;
        }
    }
    return all ? static_cast<float>(near) / static_cast<float>(all) : 0.0f;
}

}  // namespace

TEST_P(MainUiShot, HudAndUpgradePanelReadOnTheScreen) {
    UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    const glm::vec2 screen(GetParam());
    ui->ActivateMaxUI(true);
    EXPECT_EQ(ui->moneyText->Text(), IdleFramework::Extensions::FormatCoins(12345));
    EXPECT_EQ(ui->creatureText->Text(), "0/10");
    EXPECT_EQ(ui->levelText->Text(), "2");
    // The goal strip and its "Goal done" notice as they show after the tutorial, held up without a goal
    // so their texts are laid out beside the pills.
    Scene& scene = engine_.GetScene();
    scene.Find("MainUI/Goal")->GetComponent<GoalStrip>()->SetEnabled(false);
    scene.Find("MainUI/Goal/Panel")->SetActive(true);
    scene.Find("MainUI/Goal/Panel/Title")->GetComponent<TextLabel>()->SetText("Land with Scorpion");
    scene.Find("MainUI/Goal/Panel/Price")->GetComponent<TextLabel>()->SetText("12.3K");
    scene.Find("MainUI/Goal/Done")->SetActive(true);
    scene.Find("MainUI/Goal/Done/Text")->GetComponent<TextLabel>()->SetText("Goal done  +10 xp");

    const PixelImage hud = Shoot("hud");
    ExpectReadable(VisibleTexts(engine_.GetScene()), screen);
    // The money pill's gold shows at the top centre (pixels counted from the bottom, as on screen).
    const RectTransform& pill = *engine_.GetScene().Find("MainUI/Top/Money")->GetComponent<RectTransform>();
    glm::vec2 corners[4];
    pill.GetCanvasCorners(corners);
    const float scale = pill.GetRootCanvas()->ScaleFactor();
    const glm::vec2 low = corners[0] * scale, high = corners[2] * scale;
    EXPECT_GT(Share(hud, low, high, {0.98f, 0.84f, 0.3f}), 0.3f);
    // VisibleTexts leaves hidden labels out, so ExpectReadable alone would pass if these did not
    // show; their presence is checked by path.
    for (const char* shown :
         {"MainUI/Top/Level/Caption", "MainUI/PlayerLevel/Text", "MainUI/Goal/Panel/Title",
          "MainUI/Goal/Panel/Price", "MainUI/Goal/Done/Text"}) {
        const std::vector<Placed> texts = VisibleTexts(scene);
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const Placed& t) { return t.path == shown; }))
            << shown;
    }
    // Put away before the panel opens, so its text takes no part in the overlap check that
    // follows.
    scene.Find("MainUI/Goal/Done")->SetActive(false);

    ui->ActivateUpgradeUI(true);
    const PixelImage panel = Shoot("upgrade_panel");
    const std::vector<Placed> texts = VisibleTexts(engine_.GetScene());
    ExpectReadable(texts, screen);
    const auto shown = [&](const std::string& path) {
        return std::any_of(texts.begin(), texts.end(), [&](const Placed& t) { return t.path == path; });
    };
    EXPECT_TRUE(shown("MainUI/UpgradeCanvas/Panel/CatchingCapacity/MaxedInfo/Text")) << "capacity is maxed";
    EXPECT_TRUE(shown("MainUI/UpgradeCanvas/Panel/WalkingSpeed/BuyInfo/Buy/Cost"));
    EXPECT_FALSE(shown("MainUI/MaxNotice/Text")) << "the open upgrade canvas takes the notice's place";
    // A purchase flashes its card and bursts sparks over the panel.
    scene.Find("MainUI/UpgradeCanvas/Panel/WalkingSpeed")->GetComponent<UpgradePanel>()->BuyUpgrade();
    engine_.StepFrames(4);
    Shoot("upgrade_bought");
    EXPECT_NE(scene.Find("MainUI/UpgradeCanvas/Panel/WalkingSpeed/Spark"), nullptr);
    engine_.StepFrames(60);
    // Enabled again, the strip decides for itself; the two steps inside Shoot are all it gets to
    // hide its panel. This picture replaces the earlier upgrade_panel file, while the panel image
    // in memory stays the earlier one.
    scene.Find("MainUI/Goal")->GetComponent<GoalStrip>()->SetEnabled(true);
    Shoot("upgrade_panel");
    EXPECT_FALSE(scene.Find("MainUI/Goal/Panel")->ActiveSelf()) << "the goal strip gives way to the canvas";
    // The green is the camera's background colour. A 40 by 40 pixel square about the centre gives
    // 20 * 20 = 400 samples, of which fewer than half may still show it.
    EXPECT_LT(Share(panel, screen * 0.5f - 20.0f, screen * 0.5f + 20.0f, {0.45f, 0.72f, 0.5f}), 0.5f)
        << "the panel covers the centre";
}

namespace {

// Relative luminance: the sRGB curve is undone per channel before weighting, so black gives 0 and
// white 1.
float Luminance(glm::vec3 color) {
    auto linear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(color.r) + 0.7152f * linear(color.g) + 0.0722f * linear(color.b);
}

// Ordering by luminance makes the arguments interchangeable. White and black give 1.05 / 0.05 =
// 21, equal colours 1.
float Contrast(glm::vec3 a, glm::vec3 b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The lower colour counts as opaque: black with alpha 0.25 over white gives 0.75.
glm::vec3 Over(glm::vec4 top, glm::vec3 below) {
    return glm::mix(below, glm::vec3(top), top.a);
}

// The colour behind a label: the images from the card down to it, each tinted by its button.
glm::vec3 Backdrop(const SceneObject& card, const SceneObject& label) {
    std::vector<const SceneObject*> chain;
    // Climbs from the label to the card; the card ends the loop before being added, so it is
    // pushed separately. Only ancestors are considered, not siblings drawn behind the label.
    for (const SceneObject* at = &label; at && at != &card;
         at = at->GetTransform().Parent() ? &at->GetTransform().Parent()->Owner() : nullptr)
        chain.push_back(at);
    chain.push_back(&card);
    glm::vec3 backdrop(1.0f);
    // Backwards through the chain, so painting starts at the card and ends at the label's own
    // object. The white start shows only through images that are not opaque.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Image* image = (*it)->GetComponent<Image>();
        if (!image || !image->Enabled())
            continue;
        const Button* button = (*it)->GetComponent<Button>();
        backdrop = Over(image->Color() * (button ? button->Tint() : glm::vec4(1.0f)), backdrop);
    }
    return backdrop;
}

}  // namespace

// A card the money does not reach yet is dimmed, yet its texts keep 4.5:1 against what they sit on,
// as the card's own colours and its dimming overlay make it.
TEST_P(MainUiShot, DisabledCardsTextsKeepTheirContrast) {
    UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    Scene& scene = engine_.GetScene();
    // With no coins none of the three cards below can be afforded; the fourth upgrade is at its
    // top level and is not among them.
    scene.Find("Economy/Money")->GetComponent<IdleFramework::CurrencyController>()->SetAmount(0);
    ui->ActivateUpgradeUI(true);
    ui->UpdateUpgradeUI();
    Shoot("upgrade_panel_disabled");
    for (const char* path :
         {"MainUI/UpgradeCanvas/Panel/WalkingSpeed", "MainUI/UpgradeCanvas/Panel/HuntingLevel",
          "MainUI/UpgradeCanvas/Panel/CatchingEfficiency"}) {
        SCOPED_TRACE(path);
        const SceneObject& card = *scene.Find(path);
        const SceneObject* dimming = scene.Find(std::string(path) + "/Disable");
        ASSERT_TRUE(dimming && dimming->ActiveInHierarchy()) << "the card is shown as not for sale";
        const glm::vec4 overlay = dimming->GetComponent<Image>()->Color();
        std::vector<TextLabel*> labels;
        card.GetComponentsInChildren(labels);
        int checked = 0;
        for (const TextLabel* label : labels) {
            if (!label->GetSceneObject().ActiveInHierarchy() || label->Text().empty())
                continue;
            // The overlay covers text and backdrop alike and pulls them together, so contrast is
            // taken after both are dimmed. Mid grey at alpha 0.5 turns white on black into 0.75 on
            // 0.25, which brings 21 down to about 5.7.
            const glm::vec3 text = Over(overlay, glm::vec3(label->Color()));
            const glm::vec3 behind = Over(overlay, Backdrop(card, label->GetSceneObject()));
            EXPECT_GE(Contrast(text, behind), 4.5f)
                << label->GetSceneObject().Name() << " reads \"" << label->Text() << "\"";
            ++checked;
        }
        // Keeps the loop from passing just because it skipped the labels.
        EXPECT_GE(checked, 4) << "title, level caption, level and price";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, MainUiShot,
                         ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(1080, 1920)),
                         [](const ::testing::TestParamInfo<glm::ivec2>& screen) {
                             // Test names may hold only letters, digits and underscores, hence
                             // 1280x720; Shoot uses the same form.
                             return std::to_string(screen.param.x) + "x" + std::to_string(screen.param.y);
                         });
