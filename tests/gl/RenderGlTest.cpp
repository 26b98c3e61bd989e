#include <gtest/gtest.h>

#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <set>

#include "platform/engine/Engine.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MergedMeshRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderService.h"
#include "platform/render/Screen.h"
#include "platform/render/Screenshot.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiFactory.h"
#include "platform/window/Window.h"
#include "platform/window/WindowedRun.h"
#include "support/gl/DemoScene.h"

using namespace platform;
using gl_test::BuildDemoScene;

namespace {

constexpr glm::ivec2 kRenderWindow{640, 360};

struct Rgb {
    int r, g, b;
};

Rgb At(const PixelImage& image, glm::vec2 point) {
    const glm::u8vec4 p = image.At(static_cast<int>(point.x), static_cast<int>(point.y));
    return {p.r, p.g, p.b};
}

bool Dominant(Rgb c, char channel) {
    const int main = channel == 'r' ? c.r : channel == 'g' ? c.g : c.b;
    const int other1 = channel == 'r' ? c.g : c.r;
    const int other2 = channel == 'b' ? c.g : c.b;
    return main > other1 + 60 && main > other2 + 60;
}

// A hidden window with the engine's render service attached, torn down in the right order.
class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(window_.Open({"render test", kRenderWindow.x, kRenderWindow.y, true, false, false}),
                  WindowStatus::Ok)
            << window_.Error();
        service_ = &engine_.AddService<RenderService>(engine_.GetScene());
        service_->AttachGraphics(window_.FramebufferSize(), 1.0f);
    }
    void TearDown() override {
        if (service_)
            service_->DetachGraphics();
        window_.Close();
        Screen::Reset();
    }

    PixelImage RenderFrames(int frames) {
        for (int i = 0; i < frames; ++i)
            engine_.Step();
        return ReadFramebuffer(window_.FramebufferSize());
    }

    SceneObject& Primitive(PrimitiveType type, glm::vec3 position, glm::vec4 color, float scale = 1.0f) {
        SceneObject& object = engine_.GetScene().CreateObject("Primitive");
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetLocalScale(glm::vec3(scale));
        object.AddComponent<MeshRenderer>(type, color);
        return object;
    }

    Camera& AddCamera(glm::vec3 position, glm::vec3 target) {
        SceneObject& object = engine_.GetScene().CreateObject("Camera");
        object.GetTransform().SetPosition(position);
        object.GetTransform().LookAt(target);
        Camera& camera = object.AddComponent<Camera>();
        camera.SetBackgroundColor({0.1f, 0.1f, 0.1f, 1});
        return camera;
    }

    Engine engine_{Engine::Settings{.headless = false}};
    Window window_;
    RenderService* service_ = nullptr;
};

}  // namespace

TEST_F(RenderFixture, PrimitivesTextAndUiShowWhereTheyAreProjected) {
    Camera& camera = AddCamera({0, 6, -10}, {0, 0, 0});
    engine_.GetScene().CreateObject("Sun").AddComponent<Light>().GetTransform().SetEulerAngles({60, 20, 0});
    struct Case {
        PrimitiveType type;
        glm::vec3 position;
        glm::vec4 color;
        char dominant;
    };
    const Case cases[] = {
        {PrimitiveType::Box, {-3, 0.5f, 0}, {1, 0.1f, 0.1f, 1}, 'r'},
        {PrimitiveType::Sphere, {0, 0.5f, 0}, {0.1f, 1, 0.1f, 1}, 'g'},
        {PrimitiveType::Capsule, {3, 0.5f, 0}, {0.1f, 0.2f, 1, 1}, 'b'},
        {PrimitiveType::Cylinder, {-2, 0.5f, 4}, {1, 0.1f, 0.1f, 1}, 'r'},
        {PrimitiveType::Cone, {2, 0.3f, 4}, {0.1f, 1, 0.1f, 1}, 'g'},
    };
    for (const Case& c : cases)
        Primitive(c.type, c.position, c.color);

    SceneObject& label = engine_.GetScene().CreateObject("Label");
    label.GetTransform().SetPosition({0, 3, 0});
    label.AddComponent<TextLabel>("MMMM", 12.0f).SetColor({1, 1, 1, 1});

    Canvas& canvas = ui::CreateCanvas(engine_.GetScene(), "Canvas", {0, 0});
    ui::CreateImage(canvas.GetTransform(), "Badge", {1, 0, 1, 1}, {1, 1}, {-10, -10}, {60, 60});

    const PixelImage image = RenderFrames(2);
    const glm::vec2 size(kRenderWindow);
    for (const Case& c : cases) {
        const glm::vec3 screen = camera.WorldToScreenPoint(c.position, size);
        EXPECT_TRUE(Dominant(At(image, screen), c.dominant))
            << "object at x=" << c.position.x << " z=" << c.position.z;
    }
    // Text: somewhere around the label's projected point is bright glyph ink.
    const glm::vec3 labelPoint = camera.WorldToScreenPoint({0, 3, 0}, size);
    int bright = 0;
    for (int dx = -30; dx <= 30; ++dx) {
        const Rgb c = At(image, {labelPoint.x + dx, labelPoint.y});
        bright += c.r > 200 && c.g > 200 && c.b > 200;
    }
    EXPECT_GT(bright, 5);
    const Rgb badge = At(image, {size.x - 40, size.y - 40});
    EXPECT_GT(badge.r, 240);
    EXPECT_LT(badge.g, 15);
    EXPECT_GT(badge.b, 240);
    // Background stays the camera's colour.
    const Rgb corner = At(image, {5, 5});
    EXPECT_NEAR(corner.r, 26, 2);
}

// Scenery merged once shows each part in its own colour where it is placed, follows its object when that
// moves, and shows nothing of a part the growth has not reached yet.
TEST_F(RenderFixture, MergedSceneryShowsItsPartsAndGrowsThemIn) {
    Camera& camera = AddCamera({0, 2, -10}, {0, 0, 0});
    SceneObject& scenery = engine_.GetScene().CreateObject("Scenery");
    auto& merged = scenery.AddComponent<MergedMeshRenderer>();
    const auto box = Mesh::Primitive(PrimitiveType::Box);
    const auto at = [](glm::vec3 position) { return glm::translate(glm::mat4(1.0f), position); };
    merged.SetParts({{box, at({-2, 0, 0}), {1, 0.1f, 0.1f, 1}, {-2, -0.5f, 0}, 0.0f},
                     {box, at({2, 0, 0}), {0.1f, 0.1f, 1, 1}, {2, -0.5f, 0}, 0.6f}});
    const glm::vec2 size(kRenderWindow);
    const auto seen = [&](glm::vec3 point) {
        return At(RenderFrames(1), camera.WorldToScreenPoint(point, size));
    };
    EXPECT_TRUE(Dominant(seen({-2, 0, 0}), 'r'));
    EXPECT_TRUE(Dominant(seen({2, 0, 0}), 'b'));

    merged.SetGrowth(0.5f);  // the first part grown, the second not started
    EXPECT_TRUE(Dominant(seen({-2, 0, 0}), 'r'));
    EXPECT_NEAR(seen({2, 0, 0}).b, 26, 4);

    merged.SetGrowth(1.0f);
    scenery.GetTransform().SetPosition({0, 1.5f, 0});
    EXPECT_TRUE(Dominant(seen({2, 1.5f, 0}), 'b'));
    EXPECT_NEAR(seen({2, -0.3f, 0}).b, 26, 4);
}

TEST_F(RenderFixture, NewestActiveCameraTakesOverAndTransparencyBlends) {
    AddCamera({0, 2, -10}, {0, 0, 0});
    Primitive(PrimitiveType::Box, {0, 0, 0}, {0.1f, 0.1f, 1, 1}, 3);
    // A see-through red quad in front of the blue box mixes both.
    SceneObject& veil = Primitive(PrimitiveType::Quad, {0, 0, -3}, {1, 0, 0, 0.5f}, 2);
    veil.GetComponent<MeshRenderer>()->SetMaterial({{1, 0, 0, 0.5f}, false});
    const glm::vec2 center = glm::vec2(kRenderWindow) * 0.5f;
    const Rgb mixed = At(RenderFrames(1), center);
    EXPECT_GT(mixed.r, 100);
    EXPECT_GT(mixed.b, 30);

    // A second camera looking away sees only its background.
    Camera& other = AddCamera({0, 2, 10}, {0, 2, 20});
    other.SetBackgroundColor({0, 1, 0, 1});
    EXPECT_EQ(Camera::Main(), &other);
    EXPECT_TRUE(Dominant(At(RenderFrames(1), center), 'g'));
    other.GetSceneObject().SetActive(false);
    EXPECT_GT(At(RenderFrames(1), center).r, 100);
}

// Ground with a rock in the middle, seen from above: the overlay covers the walkable ground and leaves
// the rock's hole and the world beyond the ground as they were.
TEST_F(RenderFixture, NavigationMeshOverlayShowsWhereAgentsCanWalk) {
    Camera& camera = AddCamera({0, 20, -0.01f}, {0, 0, 0});
    SceneObject& ground = engine_.GetScene().CreateObject("Ground");
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<NavMeshSource>().SetBox({0, 0, 0}, {10, 1, 10});
    SceneObject& rock = engine_.GetScene().CreateObject("Rock");
    rock.GetTransform().SetPosition({0, 1, 0});
    auto& obstacle = rock.AddComponent<NavMeshSource>();
    obstacle.SetRole(NavMeshSource::Role::Obstacle);
    obstacle.SetBox({0, 0, 0}, {3, 2, 3});
    NavigationWorld::Get().Bake();

    const glm::vec2 size(kRenderWindow);
    const glm::vec2 walkable(camera.WorldToScreenPoint({3.5f, 0, 3.5f}, size));
    const glm::vec2 hole(camera.WorldToScreenPoint({0, 0, 0}, size));
    const glm::vec2 beyond(camera.WorldToScreenPoint({8, 0, 0}, size));
    const Rgb background = At(RenderFrames(1), walkable);
    EXPECT_NEAR(background.b, 26, 2);

    service_->SetShowNavMesh(true);
    const PixelImage shown = RenderFrames(1);
    EXPECT_GT(At(shown, walkable).b, 100);
    EXPECT_GT(At(shown, walkable).g, 80);
    EXPECT_NEAR(At(shown, hole).b, 26, 2);
    EXPECT_NEAR(At(shown, beyond).b, 26, 2);

    // The view follows a rebuild: without the rock the middle is walkable too.
    rock.SetActive(false);
    const PixelImage rebuilt = RenderFrames(2);
    EXPECT_GT(At(rebuilt, hole).b, 100);

    service_->SetShowNavMesh(false);
    EXPECT_NEAR(At(RenderFrames(1), walkable).b, 26, 2);
}

int Brightness(Rgb c) {
    return c.r + c.g + c.b;
}

// A tall box on a ground slab under a slanting sun: the ground where its shadow falls is darker than the
// same ground beside it, with soft edges between, and only while the sun casts shadows.
TEST_F(RenderFixture, SunCastsASoftShadowOfABoxOnTheGround) {
    Camera& camera = AddCamera({0, 12, 9}, {0, 0, 1.5f});
    Light& sun = engine_.GetScene().CreateObject("Sun").AddComponent<Light>();
    sun.GetTransform().SetEulerAngles({50, 0, 0});
    Primitive(PrimitiveType::Box, {0, -0.1f, 0}, {0.6f, 0.8f, 0.5f, 1})
        .GetTransform()
        .SetLocalScale({30, 0.2f, 30});
    Primitive(PrimitiveType::Box, {0, 1.5f, 0}, {0.9f, 0.9f, 0.9f, 1})
        .GetTransform()
        .SetLocalScale({1, 3, 1});
    // The sun points along +Z as it falls, so the shadow lies on the +Z side of the box.
    ASSERT_GT(sun.GetTransform().Forward().z, 0.3f);
    const glm::vec2 size(kRenderWindow);
    const glm::vec2 under(camera.WorldToScreenPoint({0, 0, 1.8f}, size));
    const glm::vec2 beside(camera.WorldToScreenPoint({3, 0, 1.8f}, size));

    const PixelImage shadowed = RenderFrames(1);
    EXPECT_LT(Brightness(At(shadowed, under)), Brightness(At(shadowed, beside)) * 3 / 4);
    // Across the shadow's side edge the ground steps through shades between the two, not at once, and the
    // fade is wider than one texel of the shadow map (the filter's taps reach past the texel under it).
    const int dark = Brightness(At(shadowed, under));
    const int lit = Brightness(At(shadowed, beside));
    const float texel = 2.0f * sun.ShadowDistance() / static_cast<float>(sun.ShadowResolution());
    constexpr float kStep = 0.01f;
    std::set<int> shades;
    int fading = 0;
    for (float x = 0.2f; x <= 0.8f; x += kStep) {
        const int shade = Brightness(At(shadowed, glm::vec2(camera.WorldToScreenPoint({x, 0, 1.8f}, size))));
        shades.insert(shade / 6);
        fading += shade > dark + (lit - dark) / 10 && shade < lit - (lit - dark) / 10;
    }
    EXPECT_GE(shades.size(), 3u);
    EXPECT_GT(static_cast<float>(fading) * kStep, 1.5f * texel) << fading << " samples fade";

    sun.SetShadows(false);
    const PixelImage unshadowed = RenderFrames(1);
    EXPECT_NEAR(Brightness(At(unshadowed, under)), Brightness(At(unshadowed, beside)), 6);
}

// Without the sun, a white ball takes the sky's colour on top and the ground's underneath.
TEST_F(RenderFixture, AmbientLightComesFromTheSkyAboveAndTheGroundBelow) {
    Camera& camera = AddCamera({0, 0, -6}, {0, 0, 0});
    engine_.GetScene().CreateObject("Sun").AddComponent<Light>().SetIntensity(0.0f);
    auto& environment = engine_.GetScene().CreateObject("Environment").AddComponent<RenderEnvironment>();
    environment.skyAmbient = {0.1f, 0.2f, 1.0f};
    environment.groundAmbient = {1.0f, 0.3f, 0.1f};
    environment.fog = false;
    Primitive(PrimitiveType::Sphere, {0, 0, 0}, {1, 1, 1, 1}, 3);
    const glm::vec2 size(kRenderWindow);
    const PixelImage image = RenderFrames(1);
    EXPECT_TRUE(Dominant(At(image, glm::vec2(camera.WorldToScreenPoint({0, 1.35f, -0.5f}, size))), 'b'));
    EXPECT_TRUE(Dominant(At(image, glm::vec2(camera.WorldToScreenPoint({0, -1.35f, -0.5f}, size))), 'r'));
}

// The window asks for four samples per pixel and says what it got (none on a software rasteriser, where
// they cost a multiple of the frame); asked for none it gets none. Both draw the same scene.
TEST_F(RenderFixture, WindowIsMultisampledWhereTheDriverAllowsIt) {
    AddCamera({0, 0, -6}, {0, 0, 0});
    Primitive(PrimitiveType::Box, {0, 0, 0}, {1, 0.1f, 0.1f, 1}, 2);
    const glm::vec2 center = glm::vec2(kRenderWindow) * 0.5f;
    EXPECT_TRUE(Dominant(At(RenderFrames(1), center), 'r'));
    const int asked = window_.Samples();
    EXPECT_TRUE(asked == 0 || asked == 4) << asked;

    service_->DetachGraphics();
    WindowSettings single{"render test", kRenderWindow.x, kRenderWindow.y, true, false, false};
    single.samples = 0;
    ASSERT_EQ(window_.Open(single), WindowStatus::Ok) << window_.Error();
    service_->AttachGraphics(window_.FramebufferSize(), 1.0f);
    EXPECT_EQ(window_.Samples(), 0);
    EXPECT_TRUE(Dominant(At(RenderFrames(1), center), 'r'));
    if (asked == 0)
        GTEST_SKIP() << "this GL driver gives no multisampled window (or is a software rasteriser)";
}

TEST(WindowedRun, ScreenshotOfTheDemoSceneIsWritten) {
    Engine engine(Engine::Settings{.headless = false});
    BuildDemoScene(engine.GetScene());
    const auto file = std::filesystem::path(::testing::TempDir()) / "menagerie-demo.png";
    std::filesystem::remove(file);
    WindowOptions options;
    options.hidden = true;
    options.screenshotFile = file;
    options.screenshotFrames = 40;
    options.showStatistics = true;
    const WindowRunResult result = RunWindowed(engine, options);
    ASSERT_EQ(result.status, WindowRunStatus::ScreenshotWritten) << result.message;
    EXPECT_GT(std::filesystem::file_size(file), 10000u);
    if (const char* keep = std::getenv("MENAGERIE_KEEP_SCREENSHOT"))
        std::filesystem::copy_file(file, keep, std::filesystem::copy_options::overwrite_existing);
}

namespace {

// Asks to quit after some frames, like a player pressing Esc, and notes the quit callback.
// The quit destroys the component, so it reports into the test's variables.
struct QuitAfterFrames : Component {
    QuitAfterFrames(double& realTimeOut, bool& quitOut) : realTimeSeen(realTimeOut), quitCalled(quitOut) {}
    int frames = 5;
    double& realTimeSeen;
    bool& quitCalled;
    void Update() override {
        realTimeSeen = Engine::Current().GetClock().RealtimeSinceStartup();
        if (--frames == 0)
            Engine::Current().RequestQuit();
    }
    void OnApplicationQuit() override { quitCalled = true; }
};

}  // namespace

TEST(WindowedRun, RunsOnTheWallClockUntilAQuitIsRequested) {
    Engine engine(Engine::Settings{.headless = false});
    BuildDemoScene(engine.GetScene());
    double realTimeSeen = 0;
    bool quitCalled = false;
    engine.GetScene().CreateObject("Quitter").AddComponent<QuitAfterFrames>(realTimeSeen, quitCalled);
    WindowOptions options;
    options.hidden = true;
    options.width = 360;  // portrait
    options.height = 640;
    const WindowRunResult result = RunWindowed(engine, options);
    EXPECT_EQ(result.status, WindowRunStatus::Finished) << result.message;
    EXPECT_TRUE(quitCalled);
    EXPECT_TRUE(engine.HasQuit());
    EXPECT_GT(realTimeSeen, 0.0);
}
