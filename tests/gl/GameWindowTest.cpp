#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/render/Screenshot.h"

namespace {

// The game itself, as a player starts it, renders the demo island into a picture.
TEST(GameWindow, ScreenshotShowsTheDemoIsland) {
    std::string pattern = (std::filesystem::temp_directory_path() / "menagerie-shot-XXXXXX").string();
    const std::filesystem::path folder = mkdtemp(pattern.data());
    const std::filesystem::path picture = folder / "island.png";
    const std::string command = std::string(MENAGERIE_BINARY) + " --data-dir " + folder.string() +
                                " --screenshot " + picture.string() + " --frames 30 > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ASSERT_TRUE(std::filesystem::exists(picture));

    platform::PixelImage image;
    std::string error;
    ASSERT_TRUE(platform::ReadPng(picture, image, error)) << error;
    EXPECT_EQ(image.width, 1280);
    EXPECT_EQ(image.height, 720);
    // Grass fills the middle of the view.
    const glm::u8vec4 centre = image.At(image.width / 2, image.height / 2 + 100);
    EXPECT_GT(centre.g, centre.r);
    EXPECT_GT(centre.g, centre.b);
    std::filesystem::remove_all(folder);
}

}  // namespace
