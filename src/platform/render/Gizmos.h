#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/LiveComponents.h"

namespace platform {

// Debug graphics in world space for one frame: solid cubes and spheres and lines, each in the colour set
// when it was drawn. The renderer lays them over the world while the debug view (F4) is on.
class Gizmos {
public:
    enum class Shape { Cube, Sphere, Line };
    struct Item {
        Shape shape;
        glm::vec3 a;  // a cube's or sphere's centre, a line's start
        glm::vec3 b;  // a cube's size, a sphere's radius on every axis, a line's end
        glm::vec4 color;
    };

    glm::vec4 Color() const { return color_; }
    void SetColor(glm::vec4 color) { color_ = color; }
    void DrawCube(glm::vec3 centre, glm::vec3 size) { items_.push_back({Shape::Cube, centre, size, color_}); }
    void DrawSphere(glm::vec3 centre, float radius) {
        items_.push_back({Shape::Sphere, centre, glm::vec3(radius), color_});
    }
    void DrawLine(glm::vec3 from, glm::vec3 to) { items_.push_back({Shape::Line, from, to, color_}); }

    const std::vector<Item>& Items() const { return items_; }
    // Starts a new frame: no items, white.
    void Clear();

private:
    std::vector<Item> items_;
    glm::vec4 color_{1.0f};
};

// A component with debug graphics of its own: the render service asks every active one to draw while the
// debug view is on.
class GizmoDrawer : public Component, public Listed<GizmoDrawer> {
public:
    virtual void OnDrawGizmos(Gizmos& gizmos) = 0;
};

// Clears gizmos and lets every active drawer of the scene draw into it.
void CollectGizmos(const Scene& scene, Gizmos& gizmos);

}  // namespace platform
