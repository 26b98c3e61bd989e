// Runs the GL tests on a display: the one in DISPLAY, or a private Xvfb started for the run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

class XvfbEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (std::getenv("DISPLAY"))
            return;
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        server_ = fork();
        ASSERT_GE(server_, 0);
        if (server_ == 0) {
            close(pipeFds[0]);
            // Xvfb picks a free display number and writes it to the pipe once it accepts clients.
            const std::string fd = std::to_string(pipeFds[1]);
            const int devNull = open("/dev/null", O_WRONLY);
            // Keep the server off the test's output, which a runner may be waiting on.
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "2048x2048x24", "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipeFds[1]);
        std::string number;
        char c;
        while (read(pipeFds[0], &c, 1) == 1 && c != '\n')
            number.push_back(c);
        close(pipeFds[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb did not start";
        setenv("DISPLAY", (":" + number).c_str(), 1);
    }

    void TearDown() override {
        if (server_ <= 0)
            return;
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
        unsetenv("DISPLAY");
    }

private:
    pid_t server_ = -1;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new XvfbEnvironment);
    return RUN_ALL_TESTS();
}
