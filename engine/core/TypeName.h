#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

namespace simmer {

// The readable, namespace-qualified name of a type, e.g. "simmer::Kitchen".
std::string DemangledName(const std::type_info& type);

// The name without its namespaces, e.g. "Kitchen".
std::string_view ShortTypeName(std::string_view fullName);

template <class T>
const std::string& TypeName() {
    static const std::string name = DemangledName(typeid(T));
    return name;
}

template <class T>
std::string_view ShortTypeName() {
    return ShortTypeName(TypeName<T>());
}

}  // namespace simmer
