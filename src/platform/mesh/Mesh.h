#pragma once

// Renderers and mesh colliders share one run-time mesh type.
#include "platform/render/Mesh.h"
