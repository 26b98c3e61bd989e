/*
 * Finds a component type's bindable methods by name, writes its fields as JSON and holds the
 * single registry, which is created on first use.
 */
#include "platform/assets/ComponentRegistry.h"

namespace platform {

const MethodEntry* ComponentType::FindMethod(std::string_view method) const {
    for (const MethodEntry& entry : methods) {
        if (entry.name == method)
            return &entry;
    }
    return nullptr;
}

Json ComponentType::Write(const Component& component) const {
    // The cast is needed because fieldOwner takes a mutable reference.
    return WriteFields(fields, fieldOwner(const_cast<Component&>(component)));
}

ComponentRegistry& ComponentRegistry::Global() {
    static ComponentRegistry registry;
    return registry;
}

}  // namespace platform
