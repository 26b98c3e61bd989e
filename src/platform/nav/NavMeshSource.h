#pragma once

#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "platform/assets/AssetsFwd.h"
#include "platform/nav/NavMeshTypes.h"
#include "platform/scene/Component.h"

namespace platform {

class NavigationWorld;

// Geometry the navigation mesh is built from: ground agents walk on, or an obstacle that cuts the ground
// away. Every enabled source in the scene takes part; enabling, disabling, moving or reshaping one makes the
// mesh rebuild at the end of the frame.
class NavMeshSource : public Component {
public:
    enum class Role { Walkable, Obstacle };

    static void Fields(FieldList<NavMeshSource>& f);

    Role GetRole() const { return role_; }
    void SetRole(Role role);
    // Area index 0 to 31 of the polygons built from this ground; obstacles ignore it.
    int Area() const { return area_; }
    void SetArea(int area);
    // False, with the area left alone, when no area has that name.
    bool SetAreaByName(std::string_view name);

    // A box given by its centre and size in local space (the default: a unit cube).
    void SetBox(glm::vec3 centre, glm::vec3 size);
    glm::vec3 BoxCentre() const { return boxCentre_; }
    void SetBoxCentre(glm::vec3 centre) { SetBox(centre, boxSize_); }
    glm::vec3 BoxSize() const { return boxSize_; }
    void SetBoxSize(glm::vec3 size) { SetBox(boxCentre_, size); }
    // A run-time triangle mesh in local space; triangles wind counter-clockwise seen from their walkable
    // side.
    void SetMesh(std::vector<glm::vec3> vertices, std::vector<int32_t> indices);
    bool IsBox() const { return isBox_; }

    // This source's triangles in world space, appended as three corners each.
    void AppendWorldTriangles(std::vector<glm::vec3>& corners) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed();

    Role role_ = Role::Walkable;
    int area_ = kNavWalkableArea;
    bool isBox_ = true;
    glm::vec3 boxCentre_{0.0f};
    glm::vec3 boxSize_{1.0f};
    std::vector<glm::vec3> meshVertices_;
    std::vector<int32_t> meshIndices_;
    NavigationWorld* world_ = nullptr;  // set while enabled
};

}  // namespace platform
