#pragma once

#include "platform/scene/Component.h"

namespace IdleFramework {

// Placed in the game scene; takes no part in saving and does nothing at its first frame or after.
class TestCompression : public platform::Component {};

}  // namespace IdleFramework
