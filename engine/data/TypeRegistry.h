#pragma once

#include <map>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/RunLocal.h"
#include "engine/data/TypeBuilder.h"
#include "engine/data/TypeInfo.h"

namespace simmer {

// The run's table of described classes by content name. Registration is
// explicit: the game registers its classes once when a run starts.
class TypeRegistry {
public:
    template <class T>
    static const TypeInfo& Register() {
        const TypeInfo& info = TypeOf<T>();
        Add(info);
        return info;
    }

    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    static bool IsRegistered(std::string_view name) { return Find(name) != nullptr; }

    // Layer names for content ("Cookware"); the engine's own names are always there.
    static void DefineLayer(int index, std::string name);
    static int LayerByName(std::string_view name);  // -1 when unknown
    static std::string LayerName(int index);

private:
    static void Add(const TypeInfo& info);
};

}  // namespace simmer
