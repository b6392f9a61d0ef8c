/*
 * Keeps the lookup tables that turn a content name or a C++ type into its class description, plus
 * the names given to layers. All three tables sit in one RunLocal holder.
 */
#include "engine/data/TypeRegistry.h"

#include <map>

#include "engine/core/Log.h"

namespace simmer {
namespace {
struct Registry {
    // The transparent comparator lets Find search with a string_view without building a
    // std::string. The pointers are not owned, so each description must outlive its entry.
    std::map<std::string, const TypeInfo*, std::less<>> byName;
    std::map<std::type_index, const TypeInfo*> byType;
    std::map<int, std::string> layers;  // the names the game gives its layers; objects start on layer 0
};
RunLocal<Registry> registry;
}  // namespace

void TypeRegistry::Add(const TypeInfo& info) {
    auto& r = *registry;
    auto it = r.byName.find(info.name);
    if (it != r.byName.end()) {
        // Adding the same description again is silent; a different one under a taken name is
        // logged and enters neither table.
        if (it->second != &info) {
            Log::Error("Two classes are described under the name '{0}': {1} and {2}", info.name, it->second->fullName,
                       info.fullName);
        }
        return;
    }
    r.byName.emplace(info.name, &info);
    r.byType.emplace(info.type, &info);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& r = *registry;
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    auto& r = *registry;
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

void TypeRegistry::DefineLayer(int index, std::string name) { registry->layers[index] = std::move(name); }

// The map is ordered by index, so a name given to two layers yields the lower one.
int TypeRegistry::LayerByName(std::string_view name) {
    for (const auto& [index, layerName] : registry->layers) {
        if (layerName == name) return index;
    }
    return -1;
}

std::string TypeRegistry::LayerName(int index) {
    auto it = registry->layers.find(index);
    return it == registry->layers.end() ? std::string() : it->second;
}

}  // namespace simmer
