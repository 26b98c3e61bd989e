#pragma once

// Makes the unlockables, paid unlocks and the land tiles with their walls, features and paths known to
// scene files.
void RegisterLandComponents();
