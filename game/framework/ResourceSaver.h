#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/framework/Resource.h"
#include "game/framework/Saver.h"

namespace simmer {

// Keeps the Value of a Resource in the integer table.
class ResourceSaver : public Saver {
public:
    static void Describe(TypeBuilder<ResourceSaver>& type);

    Ref<Resource> resourceToSave;

    void Save() override;
    void Load() override;

protected:
    // The resource's object name, its class name and the identifier, unseparated.
    std::string SetKey() override;
};

}  // namespace simmer
