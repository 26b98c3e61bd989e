#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace support {

// A private Xvfb for runs that need a display when DISPLAY is unset; it sets DISPLAY while it lives and
// stops the server when it goes. With DISPLAY already set it does nothing.
class PrivateXvfb {
public:
    explicit PrivateXvfb(const char* screen) {
        if (std::getenv("DISPLAY"))
            return;
        int fds[2];
        if (pipe(fds) != 0)
            return;
        server_ = fork();
        if (server_ == 0)
            RunServer(screen, fds);
        close(fds[1]);
        // Xvfb picks a free display number and writes it to the pipe once it accepts clients.
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number.push_back(c);
        close(fds[0]);
        if (!number.empty())
            setenv("DISPLAY", (":" + number).c_str(), 1);
    }
    ~PrivateXvfb() {
        if (server_ <= 0)
            return;
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
        unsetenv("DISPLAY");
    }
    PrivateXvfb(const PrivateXvfb&) = delete;
    PrivateXvfb& operator=(const PrivateXvfb&) = delete;

    bool HasDisplay() const { return std::getenv("DISPLAY") != nullptr; }

private:
    [[noreturn]] static void RunServer(const char* screen, const int fds[2]) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        // Keep the server off the run's output, which a runner may be waiting on.
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }

    pid_t server_ = -1;
};

}  // namespace support
