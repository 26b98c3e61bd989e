#pragma once

// Makes the player's controller known to scene files.
void RegisterPlayerComponents();
