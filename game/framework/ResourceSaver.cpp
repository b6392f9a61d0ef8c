/*
 * Copies a resource's amount into the save store and back under a key fixed on creation. Both
 * directions do nothing without a resource or a store.
 */
#include "game/framework/ResourceSaver.h"

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/data/TypeBuilder.h"
#include "game/framework/SaveData.h"

namespace simmer {

std::string ResourceSaver::SetKey() {
    if (!resourceToSave) {
        Log::Error("{0}: No resource to save", Name());
        // The error is logged and the identifier alone becomes the key.
        return uniqueIdentifier;
    }
    return resourceToSave->Owner().Name() + TypeName<Resource>() + uniqueIdentifier;
}

void ResourceSaver::Save() {
    if (!resourceToSave || !saveData) return;
    Log::Info("{0}: {1}", resourceToSave->Owner().Name(), resourceToSave->Value);
    saveData->Save(key, resourceToSave->Value);
}

void ResourceSaver::Load() {
    if (!resourceToSave || !saveData) return;
    int value = 0;
    // A key not yet in the store leaves the resource at its present value.
    if (saveData->Load(key, value)) resourceToSave->Value = value;
}

void ResourceSaver::Describe(TypeBuilder<ResourceSaver>& type) {
    type.Base<Saver>().Field("resourceToSave", &ResourceSaver::resourceToSave);
}

}  // namespace simmer
