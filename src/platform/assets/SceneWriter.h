#pragma once

#include "platform/assets/LoadContext.h"

namespace platform {

class SceneObject;
class TemplateInstances;

// Writes an object tree back in the form scene files use: an object built from a template file as the
// template and its overrides only; any other object with its own values that differ from a new
// object's, its registered components with their settings, and its children.
Json WriteSceneObject(const SceneObject& object, const TemplateInstances& instances);

}  // namespace platform
