/*
 * Forks an X server, reads its display number from a pipe into DISPLAY, and ends the server on
 * destruction.
 */
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace bench {

// A private Xvfb for the window benchmarks when DISPLAY is unset, stopped at exit.
class DisplayServer {
public:
    DisplayServer() {
        if (std::getenv("DISPLAY"))
            return;
        int fds[2];
        if (pipe(fds) != 0)
            return;
        server_ = fork();
        if (server_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        // Without this close, the read below would wait forever if the child exits without writing
        // a number.
        close(fds[1]);
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number.push_back(c);
        close(fds[0]);
        if (!number.empty())
            setenv("DISPLAY", (":" + number).c_str(), 1);
    }
    ~DisplayServer() {
        // Covers both no fork and a failed one; kill with -1 would signal every process it may.
        if (server_ <= 0)
            return;
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
    }

private:
    pid_t server_ = -1;
};

}  // namespace bench
