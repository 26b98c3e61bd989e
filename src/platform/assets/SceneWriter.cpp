/*
 * Turns a live object tree into scene-file JSON, parents before children. An object's own values
 * come first, then its transform and registered components, and then the same walk runs on its
 * children. An object recorded as a template instance goes to TemplateInstances instead, which
 * ends the walk on that branch.
 */
#include "platform/assets/SceneWriter.h"

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/TemplateInstances.h"
#include "platform/scene/SceneObject.h"

namespace platform {

namespace {

// Leaves out parts equal to the defaults in ObjectPlan, so an untouched transform gives an empty
// object, which the caller drops. The comparison is exact: a quaternion of (-1, 0, 0, 0) is still
// written, though it turns nothing.
Json WriteTransform(const Transform& transform) {
    Json written = Json::object();
    if (transform.LocalPosition() != glm::vec3(0.0f))
        written["position"] = FieldCodec<glm::vec3>::Write(transform.LocalPosition());
    if (transform.LocalRotation() != glm::quat(1, 0, 0, 0))
        written["rotation"] = FieldCodec<glm::quat>::Write(transform.LocalRotation());
    if (transform.LocalScale() != glm::vec3(1.0f))
        written["scale"] = FieldCodec<glm::vec3>::Write(transform.LocalScale());
    return written;
}

Json WriteComponents(const SceneObject& object) {
    Json written = Json::array();
    for (const auto& component : object.Components()) {
        const Component& each = *component;
        const ComponentType* type = ComponentRegistry::Global().Find(std::type_index(typeid(each)));
        if (!type)
            continue;  // made by code, not by files
        Json entry = {{"type", type->name}};
        if (!component->Enabled())
            entry["enabled"] = false;
        entry["settings"] = type->Write(*component);
        written.push_back(std::move(entry));
    }
    return written;
}

}  // namespace

Json WriteSceneObject(const SceneObject& object, const TemplateInstances& instances) {
    // Tested at each level of the recursion, so an instance nested under a plain object also keeps
    // its template form.
    if (instances.IsInstance(object))
        return instances.Write(object);
    Json written = {{"name", object.Name()}};
    if (!object.ActiveSelf())
        written["active"] = false;
    if (object.Layer() != 0)
        written["layer"] = object.Layer();
    if (object.Tag() != "Untagged")
        written["tag"] = object.Tag();
    if (Json transform = WriteTransform(object.GetTransform()); !transform.empty())
        written["transform"] = std::move(transform);
    if (Json components = WriteComponents(object); !components.empty())
        written["components"] = std::move(components);
    Json children = Json::array();
    for (const Transform* child : object.GetTransform().Children())
        children.push_back(WriteSceneObject(child->Owner(), instances));
    if (!children.empty())
        written["children"] = std::move(children);
    return written;
}

}  // namespace platform
