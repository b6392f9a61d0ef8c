/*
 * Exact, case-sensitive lookups by linear scan over a described class's lists.
 */
#include "engine/data/TypeInfo.h"

#include <algorithm>

namespace simmer {

// The result points into `fields`, so growing that vector invalidates it.
const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const auto& f : fields) {
        if (f.name == fieldName) return &f;
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
    for (const auto& m : methods) {
        if (m.name == methodName) return &m;
    }
    return nullptr;
}

std::string TypeInfo::NowCalled(std::string_view name) const {
    for (const auto& [former, now] : formerNames) {
        if (former == name) return " (now '" + now + "')";
    }
    return {};
}

bool TypeInfo::IsA(std::string_view typeName) const {
    // Bases are not followed further: `baseNames` must list indirect ones too, by short name, not
    // `fullName`.
    return name == typeName || std::find(baseNames.begin(), baseNames.end(), typeName) != baseNames.end();
}

}  // namespace simmer
