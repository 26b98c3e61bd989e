#pragma once

#include "platform/scene/Component.h"

// Marks the special station's object; the station itself is a MergingStationController.
class SpecialMergingStationController : public platform::Component {};
