#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameScenes.h"
#include "IslandScene.h"
#include "platform/assets/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/physics/Layers.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderService.h"
#include "platform/render/Screen.h"
#include "platform/render/Screenshot.h"
#include "platform/storage/Storage.h"
#include "platform/window/Window.h"
#include "support/TempDataFolder.h"
#include "tools/NavMeshAnalytics.h"

using namespace platform;

namespace {

constexpr glm::ivec2 kSize{1280, 720};

using Colour = std::function<bool(glm::u8vec4)>;

// The analysis' colours, unlit: red vertices, blue outlines, yellow corners.
const Colour kRed = [](glm::u8vec4 p) { return p.r > 170 && p.g < 50 && p.b < 50; };
const Colour kBlue = [](glm::u8vec4 p) { return p.b > 170 && p.r < 50 && p.g < 50; };
const Colour kYellow = [](glm::u8vec4 p) { return p.r > 200 && p.g > 180 && p.b < 40; };

// The points of the world the camera shows between the top bar and the tutorial's hint.
std::vector<glm::vec2> OnScreen(const std::vector<glm::vec3>& points) {
    std::vector<glm::vec2> shown;
    for (const glm::vec3& point : points) {
        const glm::vec3 screen = Camera::Main()->WorldToScreenPoint(point, glm::vec2(kSize));
        if (screen.z > 0 && screen.x > 8 && screen.x < kSize.x - 8 && screen.y > kSize.y * 0.2f &&
            screen.y < kSize.y * 0.85f)
            shown.emplace_back(screen.x, screen.y);
    }
    return shown;
}

// How many of the points have the colour within a few pixels.
int Coloured(const PixelImage& image, const std::vector<glm::vec2>& points, const Colour& colour) {
    int found = 0;
    for (const glm::vec2 point : points) {
        bool seen = false;
        for (int dy = -3; dy <= 3 && !seen; ++dy) {
            for (int dx = -3; dx <= 3 && !seen; ++dx)
                seen = colour(image.At(static_cast<int>(point.x) + dx, static_cast<int>(point.y) + dy));
        }
        found += seen;
    }
    return found;
}

}  // namespace

// The island in a window, the character a few steps north: the debug view (F4) draws the analysis of the
// navigation mesh where it found things (a red cube on every vertex, a blue line along every outline, a
// yellow sphere on every corner), and without the view none of it shows.
TEST(DebugViewGl, OnTheIslandF4DrawsTheNavigationMeshsOutlinesVerticesAndCorners) {
    Window window;
    ASSERT_EQ(window.Open({"debug view test", kSize.x, kSize.y, true, false, false}), WindowStatus::Ok)
        << window.Error();
    Screen::Set(kSize.x, kSize.y);
    TempDataFolder folder;
    {
        Storage storage(folder.Path());
        Engine engine{Engine::Settings{.headless = false}};
        RenderService& render = engine.AddService<RenderService>(engine.GetScene());
        render.AttachGraphics(window.FramebufferSize(), 1.0f);
        app::RegisterComponents();
        auto keys = std::make_unique<ScriptedInputSource>();
        keys->HoldKey(Key::W, 10, 70);
        InputSystem::Get(engine).SetSource(std::move(keys));
        const LoadResult loaded =
            SceneLoader::Of(engine).LoadScene(app::AssetsFolder() / "scenes" / app::IslandScene::kFileName);
        ASSERT_TRUE(loaded.ok) << loaded.error;
        engine.StepFrames(100);
        const PixelImage off = ReadFramebuffer(window.FramebufferSize());
        render.SetShowNavMesh(true);
        engine.Step();
        const PixelImage on = ReadFramebuffer(window.FramebufferSize());
        if (const char* keep = std::getenv("MENAGERIE_KEEP_SCREENSHOT")) {
            std::string error;
            EXPECT_TRUE(WritePng(keep, on, error)) << error;
        }

        // What the view drew from: the analysis of the mesh as it is now.
        const auto& verts = NavMeshAnalytics::NAVMESH_DATAS.vertices;
        std::vector<glm::vec3> middles;
        for (const auto& area : NavMeshAnalytics::NAVMESH_AREAS) {
            for (int32_t e : area.edges) {
                const NavMeshAnalytics::Edge& edge = NavMeshAnalytics::NAVMESH_BOUNDARIES[e];
                middles.push_back((verts[edge.v0] + verts[edge.v1]) * 0.5f);
            }
        }
        struct Drawn {
            const char* what;
            std::vector<glm::vec2> points;
            const Colour& colour;
        };
        for (const Drawn& drawn :
             {Drawn{"vertices", OnScreen(verts), kRed}, Drawn{"outlines", OnScreen(middles), kBlue},
              Drawn{"corners", OnScreen(NavMeshAnalytics::NAVMESH_CORNERS), kYellow}}) {
            SCOPED_TRACE(drawn.what);
            const auto points = static_cast<int>(drawn.points.size());
            ASSERT_GE(points, 2) << "the view shows too little of the mesh";
            // Creatures, the character and labels may stand in front of a few.
            EXPECT_GE(Coloured(on, drawn.points, drawn.colour), points * 3 / 4);
            EXPECT_LE(Coloured(off, drawn.points, drawn.colour), points / 10);
        }
        render.DetachGraphics();
        engine.Quit();
    }
    window.Close();
    Screen::Reset();
    Layers::Reset();
}
