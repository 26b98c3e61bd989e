/*
 * Describes the navigation components to the scene-file system: the names of the role values, the
 * fields of each component and the type names they are registered under. Each field pairs a getter
 * with a setter, so a value that is read in passes the same clamping and change notice as one set
 * from code.
 */
#include "platform/nav/NavigationComponents.h"

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/EnumNames.h"
#include "platform/assets/FieldList.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMeshSource.h"

template <>
struct platform::EnumNames<platform::NavMeshSource::Role> {
    // A role is exactly one of the members, not a combination of bits.
    static constexpr bool flags = false;
    static constexpr EnumMember<NavMeshSource::Role> members[] = {
        {"Walkable", NavMeshSource::Role::Walkable}, {"Obstacle", NavMeshSource::Role::Obstacle}};
};

namespace platform {

// A source from a file is a box; run-time meshes are set in code. Settings go through the setters, so
// an enabled source marks the mesh for rebuilding.
void NavMeshSource::Fields(FieldList<NavMeshSource>& f) {
    f.Property("role", &NavMeshSource::GetRole, &NavMeshSource::SetRole);
    f.Property("area", &NavMeshSource::Area, &NavMeshSource::SetArea);
    f.Property("centre", &NavMeshSource::BoxCentre, &NavMeshSource::SetBoxCentre);
    // Centre and size may arrive in either order, since each setter passes the other's current
    // value on to SetBox.
    f.Property("size", &NavMeshSource::BoxSize, &NavMeshSource::SetBoxSize);
}

void NavAgent::Fields(FieldList<NavAgent>& f) {
    f.Property("speed", &NavAgent::Speed, &NavAgent::SetSpeed);
    f.Property("acceleration", &NavAgent::Acceleration, &NavAgent::SetAcceleration);
    f.Property("radius", &NavAgent::Radius, &NavAgent::SetRadius);
    f.Property("height", &NavAgent::Height, &NavAgent::SetHeight);
    f.Property("stoppingDistance", &NavAgent::StoppingDistance, &NavAgent::SetStoppingDistance);
    f.Property("autoBraking", &NavAgent::AutoBraking, &NavAgent::SetAutoBraking);
    // The mask is stored as a plain integer; -1 has every bit set and so means all areas.
    f.Property("areaMask", &NavAgent::AreaMask, &NavAgent::SetAreaMask);
}

void RegisterNavigationComponents() {
    ComponentRegistry::Global().Register<NavMeshSource>("NavMeshSource");
    ComponentRegistry::Global().Register<NavAgent>("NavAgent");
}

}  // namespace platform
