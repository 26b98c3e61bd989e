/*
 * Opens a small window for each test so that a real GL context exists, then builds shader programs
 * through the driver behind it. One test links each program listed in kRenderPrograms as GLSL 3.30
 * and, where the driver can, as GLSL ES 3.00. The other feeds in a faulty fragment stage and reads
 * the log file back to see how the failure is reported.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/render/RenderPrograms.h"
#include "platform/render/ShaderProgram.h"
#include "platform/window/Window.h"
#include "support/QuietLog.h"
#include "support/TempDataFolder.h"

using namespace platform;

namespace {

class ShaderProgramGl : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(window_.Open({"shader test", 64, 64, true, false, false}), WindowStatus::Ok)
            << window_.Error();
    }
    void TearDown() override { window_.Close(); }

    Window window_;
};

constexpr const char* kVertex =
    "layout(location = 0) in vec3 aPosition;\n"
    "void main() { gl_Position = vec4(aPosition, 1.0); }\n";
constexpr const char* kFragment = "out vec4 fragColor;\nvoid main() { fragColor = vec4(1.0); }\n";

}  // namespace

// The desktop window is GL 3.3 core; the same sources must also build as GLSL ES 3.00, which the desktop
// driver compiles too where it offers ES 3 compatibility.
TEST_F(ShaderProgramGl, EveryProgramLinksFromTheSameSourcesInBothLanguages) {
    EXPECT_EQ(CurrentShadingLanguage(), ShadingLanguage::Glsl330);
    // A trivial pair of stages tells whether the driver takes ES at all, so a driver without it is
    // not mistaken for a fault in one of the programs.
    const bool esCompiles = ShaderProgram("probe", kVertex, kFragment, ShadingLanguage::GlslEs300).Linked();
    for (RenderProgram program : kRenderPrograms) {
        EXPECT_TRUE(LinkProgram(program, ShadingLanguage::Glsl330).Linked()) << static_cast<int>(program);
        if (esCompiles) {
            EXPECT_TRUE(LinkProgram(program, ShadingLanguage::GlslEs300).Linked())
                << static_cast<int>(program);
        }
    }
    // The skip comes after the loop, so the GLSL 3.30 checks have run by then.
    if (!esCompiles)
        GTEST_SKIP()
            << "this driver compiles no GLSL ES 3.00 in a desktop context; only GLSL 3.30 was checked";
}

TEST_F(ShaderProgramGl, AStageThatDoesNotCompileIsLoggedUnderItsProgramsLabelAndTheProgramIsNotLinked) {
    TempDataFolder folder;
    const std::filesystem::path logFile = folder.Path() / "log.txt";
    {
        // The inner scope ends the quiet log and the program before the file is opened for
        // reading.
        QuietLog quiet(logFile);
        // The vertex stage is sound and the fragment stage assigns an undeclared name, so the log
        // must blame the fragment stage and then the link.
        const ShaderProgram broken("broken sky", kVertex, "void main() { undeclared = 1.0; }\n");
        EXPECT_FALSE(broken.Linked());
        // -1 is also GL's own answer for an unknown uniform, and GL ignores values set at that
        // location.
        EXPECT_EQ(broken.Uniform("uAnything"), -1);
    }
    std::ifstream in(logFile);
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("Shader compile failed (broken sky, fragment)"), std::string::npos) << log;
    EXPECT_NE(log.find("Shader link failed (broken sky)"), std::string::npos) << log;
}
