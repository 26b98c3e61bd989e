#pragma once

// Makes the merging stations known to scene files.
void RegisterMergingComponents();
