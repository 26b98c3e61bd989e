#pragma once

// Makes the task runner and the state transitions known to scene files.
void RegisterFoundationComponents();
