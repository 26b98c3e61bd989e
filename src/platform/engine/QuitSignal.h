#pragma once

namespace platform {

// SIGINT and SIGTERM ask the running game to quit the usual way (every component gets its quit notice
// and progress is saved). The frame loop notices between frames; work that can run long inside one
// frame (loading a big scene, rebuilding many saved creatures) asks QuitSignalled() as it goes and stops
// early, so `timeout` or a closing terminal is never ignored for the length of a load.
void InstallQuitSignals();
bool QuitSignalled();

}  // namespace platform
