#pragma once

#include <concepts>
#include <string>
#include <string_view>

// The full name of a type with its namespaces, dot-separated ("IdleFramework.IdleManager"), the way the
// game names objects it creates for a type. A type may state its own name with a static TypeName();
// otherwise the compiler's spelling of the type is used.
template <typename T>
std::string FullTypeName();

namespace type_name_detail {

template <typename T>
constexpr std::string_view CompilerSpelling() {
    // GCC: "... [with T = ns::Type; ...]"; Clang: "... [T = ns::Type]".
    constexpr std::string_view signature = __PRETTY_FUNCTION__;
    constexpr std::string_view marker = "T = ";
    constexpr size_t start = signature.find(marker) + marker.size();
    constexpr size_t end = signature.find_first_of(";]", start);
    return signature.substr(start, end - start);
}

template <typename T>
concept NamesItself = requires {
    { T::TypeName() } -> std::convertible_to<std::string_view>;
};

}  // namespace type_name_detail

template <typename T>
std::string FullTypeName() {
    if constexpr (type_name_detail::NamesItself<T>) {
        return std::string(T::TypeName());
    } else {
        // Built piece by piece: replacing inside the string makes GCC's optimiser warn of overlapping
        // copies that cannot happen.
        const std::string_view spelling = type_name_detail::CompilerSpelling<T>();
        std::string name;
        name.reserve(spelling.size());
        size_t from = 0;
        for (size_t at = spelling.find("::"); at != std::string_view::npos; at = spelling.find("::", from)) {
            name.append(spelling.substr(from, at - from)).push_back('.');
            from = at + 2;
        }
        name.append(spelling.substr(from));
        return name;
    }
}
