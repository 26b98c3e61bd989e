#pragma once

// Makes the screen-UI components and the canvas fade asset known to scene and data-asset files, and
// gives the fast-forward tap its UI hit test.
void RegisterUiComponents();
