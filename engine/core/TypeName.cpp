/*
 * Makes type names readable by demangling them and cutting off their namespaces.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace simmer {

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the pointer releases it with std::free.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string_view ShortTypeName(std::string_view fullName) {
    // Template arguments may themselves hold "::", so only look before the first '<'.
    auto end = fullName.find('<');
    // Without a '<', end is npos and head is the whole name.
    auto head = fullName.substr(0, end);
    // In "a::B<c::D>" the head is "a::B", so the result is "B<c::D>".
    auto colon = head.rfind("::");
    return colon == std::string_view::npos ? fullName : fullName.substr(colon + 2);
}

}  // namespace simmer
