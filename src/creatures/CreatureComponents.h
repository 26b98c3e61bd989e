#pragma once

// Makes the creatures' components and the species data asset known to scene files.
void RegisterCreatureComponents();
