// Runs the GL tests on a display: the one in DISPLAY, or a private Xvfb started for the run.
#include <gtest/gtest.h>

#include <memory>

#include "support/PrivateXvfb.h"

namespace {

class XvfbEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        server_ = std::make_unique<support::PrivateXvfb>("2048x2048x24");
        ASSERT_TRUE(server_->HasDisplay()) << "Xvfb did not start";
    }
    void TearDown() override { server_.reset(); }

private:
    std::unique_ptr<support::PrivateXvfb> server_;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new XvfbEnvironment);
    return RUN_ALL_TESTS();
}
