#pragma once

#include <string_view>
#include <type_traits>

namespace platform {

template <typename E>
struct EnumMember {
    std::string_view name;
    E value;
};

// Names of an enumeration's members, so files can write settings by name. Specialise it next to the
// enumeration; a flags enumeration (one bit per member) sets flags and is then written as a list of
// names:
//
//   template <>
//   struct platform::EnumNames<Season> {
//       static constexpr bool flags = false;
//       static constexpr EnumMember<Season> members[] = {{"Spring", Season::Spring}, {"Summer",
//       Season::Summer}};
//   };
template <typename E>
struct EnumNames;

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::members;
    { EnumNames<E>::flags } -> std::convertible_to<bool>;
};

}  // namespace platform
