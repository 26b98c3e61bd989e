#pragma once

// Makes the interaction actors, triggers and the reusable interaction controllers known to scene files.
void RegisterInteractionComponents();
