#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "platform/scene/Component.h"

namespace platform {

// dynamic_cast<T*>(component), answered once per concrete type. Scene-wide searches and an object's
// lookups ask it of every component they pass, mostly to hear no, and dynamic_cast answers by walking the
// class tree and comparing type names as strings. Whether a concrete type derives from T, and where its T
// part lies inside it, is fixed for the life of the program, so the first answer serves every later
// component of that type. A few slots picked by the type's address answer nearly every ask without
// hashing; the map keeps the answers that a slot had to give up. Both are per thread, so no lock is needed.
template <typename T>
T* ComponentCast(Component* component) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return component;
    } else {
        constexpr std::ptrdiff_t kNotDerived = std::numeric_limits<std::ptrdiff_t>::min();
        struct Slot {
            const std::type_info* type = nullptr;
            std::ptrdiff_t offset = kNotDerived;
        };
        thread_local std::array<Slot, 32> slots{};
        thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
        const std::type_info* type = &typeid(*component);
        Slot& slot = slots[(reinterpret_cast<std::uintptr_t>(type) >> 4) % slots.size()];
        if (slot.type != type) {
            auto [at, fresh] = offsets.try_emplace(type, kNotDerived);
            if (fresh) {
                if (T* cast = dynamic_cast<T*>(component))
                    at->second =
                        reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(component);
            }
            slot = {type, at->second};
        }
        return slot.offset != kNotDerived
                   ? reinterpret_cast<T*>(reinterpret_cast<char*>(component) + slot.offset)
                   : nullptr;
    }
}

}  // namespace platform
