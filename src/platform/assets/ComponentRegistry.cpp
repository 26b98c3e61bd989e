#include "platform/assets/ComponentRegistry.h"

#include <mutex>
#include <stdexcept>

namespace platform {

const MethodEntry* ComponentType::FindMethod(std::string_view method) const {
    for (const MethodEntry& entry : methods) {
        if (entry.name == method)
            return &entry;
    }
    return nullptr;
}

Json ComponentType::Write(const Component& component) const {
    Json values = Json::object();
    void* owner = fieldOwner(const_cast<Component&>(component));
    for (const FieldEntry& entry : fields)
        values[entry.name] = entry.write(owner);
    return values;
}

ComponentRegistry& ComponentRegistry::Global() {
    static ComponentRegistry registry;
    return registry;
}

const ComponentType& ComponentRegistry::Add(ComponentType type) {
    std::unique_lock lock(mutex_);
    for (const ComponentType& known : types_) {
        if (known.name != type.name && known.type != type.type)
            continue;
        if (known.name == type.name && known.type == type.type)
            return known;
        // Two types under one name would make files ambiguous: a programming error, caught at start-up.
        throw std::logic_error("component type \"" + type.name + "\" clashes with the registered \"" +
                               known.name + "\"");
    }
    types_.push_back(std::move(type));
    return types_.back();
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    std::shared_lock lock(mutex_);
    for (const ComponentType& type : types_) {
        if (type.name == name)
            return &type;
    }
    return nullptr;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    std::shared_lock lock(mutex_);
    for (const ComponentType& known : types_) {
        if (known.type == type)
            return &known;
    }
    return nullptr;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::shared_lock lock(mutex_);
    std::vector<std::string> names;
    for (const ComponentType& type : types_)
        names.push_back(type.name);
    return names;
}

}  // namespace platform
