/*
 * Opens the note of one grid cell when its button is clicked. CookbookLayout assigns the note
 * through SetNote each time it fills a page, and the click passes it to the
 * CookbookContentManager.
 */
#include "game/cookbook/CookbookListItem.h"

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/cookbook/CookbookContentManager.h"
#include "game/cookbook/CookbookNoteData.h"
#include "game/framework/SingletonManager.h"

namespace simmer {

RunLocal<Ref<CookbookContentManager>> CookbookListItem::contentManager;

void CookbookListItem::Describe(TypeBuilder<CookbookListItem>& type) {
    type.Field("displayNameText", &CookbookListItem::displayNameText);
}

void CookbookListItem::OnCreate() {
    // Captures the cell and not its note, so a single listener serves for every page: the click
    // opens whatever note the cell holds at that moment.
    if (auto* b = GetComponent<Button>()) b->onClick.AddListener(this, [this] { Open(); });
}

void CookbookListItem::Start() {
    if (!*contentManager) *contentManager = SingletonManager::GetInstance<CookbookContentManager>();
}

void CookbookListItem::SetLocked(bool value) {
    locked = value;
    if (auto* b = GetComponent<Button>()) b->interactable = value;
}

void CookbookListItem::Open() {
    CookbookContentManager* manager = contentManager->Get();
    if (!manager) {
        Log::Error("{0}: No CookbookContentManager registered to open the note", Name());
        return;
    }
    // The note may be null if none was set; DisplayNote then logs an error and changes nothing.
    manager->DisplayNote(note);
}

}  // namespace simmer
