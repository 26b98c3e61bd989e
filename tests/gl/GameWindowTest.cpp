#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/render/Screenshot.h"

namespace {

// The game itself, as a player starts it, renders the island into a picture (after the loading screen).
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
    // The start tiles' grass covers a good part of the view around the character.
    int grass = 0;
    for (int y = 0; y < image.height; y += 4) {
        for (int x = 0; x < image.width; x += 4) {
            const glm::u8vec4 pixel = image.At(x, y);
            grass += pixel.g > pixel.r + 40 && pixel.g > pixel.b + 40;
        }
    }
    EXPECT_GT(grass, (image.width / 4) * (image.height / 4) / 10);
    std::filesystem::remove_all(folder);
}

}  // namespace
