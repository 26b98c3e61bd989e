/*
 * Turns two termination signals into a flag that running code polls.
 */
#include "platform/engine/QuitSignal.h"

#include <csignal>

namespace platform {

namespace {

// Volatile sig_atomic_t is a type a signal handler may write.
volatile std::sig_atomic_t quitSignalled = 0;

void OnQuitSignal(int) {
    quitSignalled = 1;
}

}  // namespace

void InstallQuitSignals() {
    std::signal(SIGINT, OnQuitSignal);
    std::signal(SIGTERM, OnQuitSignal);
}

bool QuitSignalled() {
    return quitSignalled != 0;
}

}  // namespace platform
