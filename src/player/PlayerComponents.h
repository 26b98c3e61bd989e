#pragma once

// Makes the player's controller and the keyboard walker known to scene files.
void RegisterPlayerComponents();
