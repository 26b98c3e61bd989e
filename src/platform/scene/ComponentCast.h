#pragma once

#include <cstddef>
#include <optional>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "platform/scene/Component.h"

namespace platform {

// dynamic_cast<T*>(component), answered once per concrete type. Scene-wide searches and an object's
// lookups ask it of every component they pass, mostly to hear no, and dynamic_cast answers by walking the
// class tree and comparing type names as strings. Whether a concrete type derives from T, and where its T
// part lies inside it, is fixed for the life of the program, so the first answer serves every later
// component of that type; the table is per thread, so no lock is needed.
template <typename T>
T* ComponentCast(Component* component) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return component;
    } else {
        thread_local std::unordered_map<const std::type_info*, std::optional<std::ptrdiff_t>> offsets;
        auto [at, fresh] = offsets.try_emplace(&typeid(*component));
        if (fresh) {
            if (T* cast = dynamic_cast<T*>(component))
                at->second = reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(component);
        }
        return at->second ? reinterpret_cast<T*>(reinterpret_cast<char*>(component) + *at->second) : nullptr;
    }
}

}  // namespace platform
