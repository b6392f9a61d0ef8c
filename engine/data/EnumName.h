#pragma once

#include <span>
#include <type_traits>

namespace simmer {

template <class E>
struct EnumName {
    const char* name;
    E value;
};

// Enums read from content by name. Next to an enum, declare
//   std::span<const EnumName<E>> EnumNamesOf(E);
// found by argument-dependent lookup.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) { EnumNamesOf(e); };

template <NamedEnum E>
const char* EnumToString(E value) {
    for (const auto& entry : EnumNamesOf(E{})) {
        if (entry.value == value) return entry.name;
    }
    return "?";
}

}  // namespace simmer
