#pragma once

// Makes the screen-UI components and the canvas fade asset known to scene and data-asset files.
void RegisterUiComponents();
