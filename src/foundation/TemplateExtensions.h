#pragma once

namespace platform {
class Component;
class SceneObject;
}  // namespace platform

// Authoring-time questions about stored templates and the template editor. The running game has
// neither, so every answer is false; callers use them to skip authoring-only steps.
struct TemplateExtensions {
    static bool IsTemplate(const platform::Component& component);
    static bool IsTemplateStage(const platform::Component& component);
    static bool IsAnyTemplateInstanceRoot(const platform::SceneObject& sceneObject);
    static bool IsEditingSelf(const platform::Component& component);
};
