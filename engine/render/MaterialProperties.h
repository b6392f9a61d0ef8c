#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace simmer {

// Per-object values for a renderer's material, by property name. Sprite
// renderers draw an outline from "_Outline" (on above 0.5), "_OutlineColor"
// and "_OutlineSize" (in the sprite's own pixels).
class MaterialProperties {
public:
    void SetNumber(std::string_view name, float value);
    void SetColor(std::string_view name, Color value);
    // The stored value, or `fallback` when the block has none under that name.
    float GetFloat(std::string_view name, float fallback = 0) const;
    Color GetColor(std::string_view name, Color fallback = {}) const;
    bool HasFloat(std::string_view name) const;
    bool HasColor(std::string_view name) const;
    bool IsEmpty() const { return floats_.empty() && colors_.empty(); }
    void Clear();

    bool operator==(const MaterialProperties&) const = default;

private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
};

}  // namespace simmer
