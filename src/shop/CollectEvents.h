#pragma once

#include "platform/events/Event.h"

class CollectibleController;

struct CollectResourceEventArgs {};
struct CollectEventArgs {};

// Raised by a collectible once its amount has been credited.
using CollectResourceEvent = platform::Event<CollectibleController*, const CollectResourceEventArgs&>;
using CollectEvent = platform::Event<CollectibleController*, const CollectEventArgs&>;
