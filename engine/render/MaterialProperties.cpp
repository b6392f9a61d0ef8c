/*
 * Keeps numbers and colours by name in two separate maps, so one name can hold both a number and a
 * colour without either replacing the other.
 */
#include "engine/render/MaterialProperties.h"

namespace simmer {

void MaterialProperties::SetNumber(std::string_view name, float value) {
    // The map's std::less<> lets find() compare a string_view directly. A std::string is built
    // just the first time a name is set, and setting it again overwrites in place.
    auto it = floats_.find(name);
    if (it == floats_.end())
        floats_.emplace(std::string(name), value);
    else
        it->second = value;
}

void MaterialProperties::SetColor(std::string_view name, Color value) {
    auto it = colors_.find(name);
    if (it == colors_.end())
        colors_.emplace(std::string(name), value);
    else
        it->second = value;
}

float MaterialProperties::GetFloat(std::string_view name, float fallback) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
}

Color MaterialProperties::GetColor(std::string_view name, Color fallback) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? fallback : it->second;
}

bool MaterialProperties::HasFloat(std::string_view name) const { return floats_.find(name) != floats_.end(); }
bool MaterialProperties::HasColor(std::string_view name) const { return colors_.find(name) != colors_.end(); }

void MaterialProperties::Clear() {
    floats_.clear();
    colors_.clear();
}

}  // namespace simmer
