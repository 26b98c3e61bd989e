#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/Screenshot.h"
#include "support/app/GameProcess.h"

namespace {

// The game itself, as a player starts it, renders the island into a picture (after the loading screen):
// what the player must see is where it belongs.
TEST(GameWindow, ScreenshotShowsTheIsland) {
    std::string pattern = (std::filesystem::temp_directory_path() / "menagerie-shot-XXXXXX").string();
    const std::filesystem::path folder = mkdtemp(pattern.data());
    const std::filesystem::path picture = folder / "island.png";
    const std::string command = std::string(MENAGERIE_BINARY) + " --data-dir " + folder.string() +
                                " --screenshot " + picture.string() + " --frames 150 > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ASSERT_TRUE(std::filesystem::exists(picture));

    platform::PixelImage image;
    std::string error;
    ASSERT_TRUE(platform::ReadPng(picture, image, error)) << error;
    EXPECT_EQ(image.width, 1280);
    EXPECT_EQ(image.height, 720);
    // Counts the pixels of a kind inside a box of the picture, in fractions of its size from the top left.
    auto count = [&](glm::vec2 from, glm::vec2 to, auto&& kind) {
        int found = 0;
        for (int y = static_cast<int>(from.y * image.height); y < static_cast<int>(to.y * image.height);
             y += 2) {
            for (int x = static_cast<int>(from.x * image.width); x < static_cast<int>(to.x * image.width);
                 x += 2)
                found += kind(image.At(x, image.height - 1 - y));  // rows count from the bottom
        }
        return found;
    };
    auto grass = [](glm::u8vec4 p) { return p.g > p.r + 40 && p.g > p.b + 40; };
    auto shirt = [](glm::u8vec4 p) { return p.b > p.r + 80 && p.b > p.g + 30; };
    // The elephants' grey hide, or the beetles' shells of a deeper green than the grass.
    auto creature = [](glm::u8vec4 p) {
        const bool grey = p.r > 90 && p.r < 200 && std::abs(p.r - p.g) < 16 && std::abs(p.g - p.b) < 16;
        return grey || (p.g > 120 && p.r < 80 && p.b < 110 && p.g > p.r + 80);
    };
    auto moneyPanel = [](glm::u8vec4 p) { return p.r > 220 && p.g > 180 && p.b < 110; };
    // The dark navy of a price badge over a pay spot (and of its outlined text).
    auto badge = [](glm::u8vec4 p) {
        return p.r < 70 && p.g < 75 && p.b < 95 && p.b >= p.r && p.b + 5 >= p.g;
    };
    // The start tiles' grass covers a good part of the view around the character.
    EXPECT_GT(count({0, 0}, {1, 1}, grass), (image.width / 2) * (image.height / 2) / 10);
    // The character in its blue shirt stands near the middle, the creatures roam the owned tile around it,
    // and the money's yellow panel sits at the top.
    EXPECT_GT(count({0.4f, 0.3f}, {0.6f, 0.6f}, shirt), 100);
    EXPECT_GT(count({0.42f, 0.0f}, {0.8f, 1.0f}, creature), 100);
    EXPECT_GT(count({0.3f, 0.0f}, {0.7f, 0.15f}, moneyPanel), 200);
    // The next tile's price would sit in the top bar between the money and the creature counter; world
    // labels keep off the bar, so the gap shows the world.
    EXPECT_LT(count({0.6f, 0.03f}, {0.83f, 0.14f}, badge), 250);
    std::filesystem::remove_all(folder);
}

// The bot plays the same seed in a window, stepped by the wall clock and drawn between steps, and
// headless: the game must take the same course, so the two reports agree on everything but the timing;
// and the window's recording replays headless to that report as well.
TEST(GameWindow, PlaysTheSameGameAsAHeadlessRunAndItsRecordingReplays) {
    std::string pattern = (std::filesystem::temp_directory_path() / "menagerie-same-XXXXXX").string();
    const std::filesystem::path folder = mkdtemp(pattern.data());
    const std::string replay = (folder / "window.menagerie-replay").string();
    const auto play = [&](const std::string& name, const std::string& arguments) {
        const std::filesystem::path report = folder / (name + ".json");
        const std::string command = std::string(MENAGERIE_BINARY) + " " + arguments + " --report " +
                                    report.string() + " > /dev/null 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
        return GameFigures(report);
    };
    const std::string game = " --autoplay --seed 42 --seconds 8 --data-dir ";
    const nlohmann::json windowed = play("window", game + (folder / "w").string() + " --record " + replay);
    const nlohmann::json headless = play("headless", "--headless" + game + (folder / "h").string());
    const nlohmann::json replayed = play("replayed", "--headless --replay " + replay);
    ASSERT_TRUE(windowed.is_object());
    EXPECT_EQ(windowed["frames"], 480);
    EXPECT_FALSE(windowed["first_catch_s"].is_null());  // the bot got somewhere: the runs say something
    EXPECT_EQ(windowed, headless);
    EXPECT_EQ(replayed, windowed);
    std::filesystem::remove_all(folder);
}

// --window opens the window, and so the screenshot, at a phone's upright size.
TEST(GameWindow, TheWindowOptionSetsTheScreenshotsSize) {
    std::string pattern = (std::filesystem::temp_directory_path() / "menagerie-shot-XXXXXX").string();
    const std::filesystem::path folder = mkdtemp(pattern.data());
    const std::filesystem::path picture = folder / "portrait.png";
    const std::string command = std::string(MENAGERIE_BINARY) + " --data-dir " + folder.string() +
                                " --window 540x960 --screenshot " + picture.string() +
                                " --frames 3 > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    platform::PixelImage image;
    std::string error;
    ASSERT_TRUE(platform::ReadPng(picture, image, error)) << error;
    EXPECT_EQ(image.width, 540);
    EXPECT_EQ(image.height, 960);
    std::filesystem::remove_all(folder);
}

}  // namespace
