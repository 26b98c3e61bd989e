#pragma once

// Makes the level-tuning tools known to scene files.
void RegisterToolsComponents();
