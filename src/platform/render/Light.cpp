/*
 * Holds one process-wide RenderSettings, created with its defaults on first use.
 */
#include "platform/render/Light.h"

namespace platform {

RenderSettings& RenderSettings::Get() {
    static RenderSettings settings;
    return settings;
}

}  // namespace platform
