/*
 * Registers the cookbook's data and components with the TypeRegistry, as the cookbook part of
 * RegisterGameTypes. Page data comes before the notes that hold it, and the notes before the lists
 * that point to them.
 */
#include "game/cookbook/CookbookTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/cookbook/CookbookContentManager.h"
#include "game/cookbook/CookbookLayout.h"
#include "game/cookbook/CookbookList.h"
#include "game/cookbook/CookbookListItem.h"
#include "game/cookbook/CookbookNoteData.h"
#include "game/cookbook/CookbookPageData.h"

namespace simmer {

void RegisterCookbookTypes() {
    TypeRegistry::Register<CookbookPageData>();
    TypeRegistry::Register<CookbookNoteData>();
    TypeRegistry::Register<CookbookLayout>();
    TypeRegistry::Register<CookbookList>();
    TypeRegistry::Register<CookbookListItem>();
    TypeRegistry::Register<CookbookContentManager>();
}

}  // namespace simmer
