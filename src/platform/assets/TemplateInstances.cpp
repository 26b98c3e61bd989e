/*
 * Remembers which live objects came from template files and writes them back as authored JSON with
 * current values filled in. Add records an instance's root and override targets once a tree is
 * built, and Prune drops records whose root is gone. Write copies the authored JSON, then
 * refreshes the root's values and each override whose target still exists. Only keys already
 * present are refreshed, so the result keeps the shape of the file.
 */
#include "platform/assets/TemplateInstances.h"

#include <algorithm>

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/LayerNames.h"
#include "platform/assets/LoadPlan.h"
#include "platform/scene/SceneObject.h"

namespace platform {

namespace {

// A layer given by name stays a name while that name still resolves to the object's layer;
// otherwise the number is written.
Json WriteLayer(const Json& authored, int layer) {
    if (authored.is_string()) {
        if (const auto named = FindLayer(authored.get_ref<const std::string&>()); named && *named == layer)
            return authored;
    }
    return layer;
}

// A rotation as written keeps its form (Euler angles or a quaternion) while it still holds.
Json WriteRotation(const Json& authored, const Transform& placement) {
    const bool numbers =
        authored.is_array() && (authored.size() == 3 || authored.size() == 4) &&
        std::all_of(authored.begin(), authored.end(), [](const Json& n) { return n.is_number(); });
    if (numbers) {
        const auto at = [&](size_t i) { return authored[i].get<float>(); };
        // Three numbers are Euler angles, four are a quaternion stored x, y, z, w. The glm
        // constructor takes w first, hence index 3 in front.
        const glm::quat given = authored.size() == 3 ? QuaternionFromEuler({at(0), at(1), at(2)})
                                                     : glm::normalize(glm::quat(at(3), at(0), at(1), at(2)));
        // A quaternion and its negative are the same rotation, so the sign of the dot product is
        // ignored. The dot is the cosine of half the angle between the two, so this limit accepts
        // a difference of about 0.16 degrees.
        if (std::abs(glm::dot(given, placement.LocalRotation())) > 1.0f - 1e-6f)
            return authored;
    }
    return FieldCodec<glm::vec3>::Write(placement.LocalEulerAngles());
}

// The object's own values the entry names, as the object has them now.
void RefreshObjectValues(Json& entry, const SceneObject& object) {
    if (entry.contains("name"))
        entry["name"] = object.Name();
    if (entry.contains("active"))
        entry["active"] = object.ActiveSelf();
    if (entry.contains("tag"))
        entry["tag"] = object.Tag();
    if (entry.contains("layer"))
        entry["layer"] = WriteLayer(entry["layer"], object.Layer());
    const auto transform = entry.find("transform");
    if (transform == entry.end() || !transform->is_object())
        return;
    const Transform& placement = object.GetTransform();
    if (transform->contains("position"))
        (*transform)["position"] = FieldCodec<glm::vec3>::Write(placement.LocalPosition());
    if (transform->contains("rotation"))
        (*transform)["rotation"] = WriteRotation((*transform)["rotation"], placement);
    if (transform->contains("scale"))
        (*transform)["scale"] = FieldCodec<glm::vec3>::Write(placement.LocalScale());
}

// The component an override set, found as the loader found it: by its registered type, not a derived one.
const Component* FirstOfExactly(const ComponentType& type, const SceneObject& object) {
    for (const auto& component : object.Components()) {
        const Component& candidate = *component;
        // Compares the dynamic type for equality; with several components of that type, the first
        // in the object's order is taken.
        if (std::type_index(typeid(candidate)) == type.type)
            return component.get();
    }
    return nullptr;
}

// The settings an override names, as the component has them now.
void RefreshSettings(Json& entry, const SceneObject& object) {
    const auto typeName = entry.find("component");
    if (typeName == entry.end() || !typeName->is_string())
        return;
    const ComponentType* type = ComponentRegistry::Global().Find(typeName->get<std::string>());
    const Component* component = type ? FirstOfExactly(*type, object) : nullptr;
    if (!component)
        return;
    if (entry.contains("enabled"))
        entry["enabled"] = component->Enabled();
    const auto settings = entry.find("settings");
    if (settings == entry.end() || !settings->is_object())
        return;
    const Json current = type->Write(*component);
    // The authored keys drive the loop, so settings the override never named stay out. A key
    // missing from the component's written settings keeps its authored value.
    for (auto& [key, value] : settings->items()) {
        if (const auto now = current.find(key); now != current.end())
            value = *now;
    }
}

}  // namespace

void TemplateInstances::Add(const TreePlan& tree, const std::vector<SceneObject*>& objects) {
    for (const InstancePlan& instance : tree.instances) {
        Record record{objects[instance.node], instance.authored, {}};
        // A removed target still takes a slot, because Write pairs targets with overrides by
        // index: targets 4, -1, 6 become object 4, null, object 6.
        for (int target : instance.targets)
            record.targets.push_back(target >= 0 ? objects[target] : nullptr);
        records_.push_back(std::move(record));
    }
}

// SceneLoader calls this after the old scene's objects are flushed and before Add records the new
// ones.
void TemplateInstances::Prune() {
    std::erase_if(records_, [](const Record& record) { return !record.root; });
}

const TemplateInstances::Record* TemplateInstances::Find(const SceneObject& object) const {
    for (const Record& record : records_) {
        if (record.root.Get() == &object)
            return &record;
    }
    return nullptr;
}

Json TemplateInstances::Write(const SceneObject& root) const {
    const Record* record = Find(root);
    if (!record)
        return nullptr;
    // Must be a copy, since the authored JSON is shared between copies of a template.
    Json written = *record->authored;
    RefreshObjectValues(written, root);
    const auto overrides = written.find("overrides");
    if (overrides == written.end() || !overrides->is_array())
        return written;
    for (size_t i = 0; i < overrides->size() && i < record->targets.size(); ++i) {
        const SceneObject* target = record->targets[i].Get();
        // With its target gone, the override stays as authored.
        if (!target)
            continue;
        Json& entry = (*overrides)[i];
        RefreshObjectValues(entry, *target);
        RefreshSettings(entry, *target);
    }
    return written;
}

}  // namespace platform
