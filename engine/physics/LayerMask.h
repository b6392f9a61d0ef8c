#pragma once

#include <initializer_list>
#include <string_view>

namespace simmer {

// Bit sets of layers for physics queries: bit n stands for layer n.
class LayerMask {
public:
    static constexpr int kEverything = ~0;
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    static constexpr int Of(int layer) { return layer >= 0 && layer < 32 ? 1 << layer : 0; }
    static constexpr bool Contains(int mask, int layer) { return (mask & Of(layer)) != 0; }
};

}  // namespace simmer
