#pragma once

// Makes the tutorial's manager, actions and reference markers known to scene files.
void RegisterOnboardingComponents();
