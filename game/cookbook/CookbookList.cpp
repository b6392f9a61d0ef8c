/*
 * Opens a list of notes in the cookbook screen when its button is pressed, and keeps its selected
 * look in step with the list that screen reports as current.
 */
#include "game/cookbook/CookbookList.h"

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "game/cookbook/CookbookContentManager.h"
#include "game/cookbook/CookbookNoteData.h"
#include "game/framework/SingletonManager.h"

namespace simmer {

RunLocal<Ref<CookbookContentManager>> CookbookList::contentManager;

void CookbookList::Describe(TypeBuilder<CookbookList>& type) {
    type.Field("pageType", &CookbookList::pageType)
        .Field("notes", &CookbookList::notes)
        .Field("selectedLook", &CookbookList::selectedLook);
}

void CookbookList::OnCreate() {
    // Without a `Button` on the same object, nothing here calls `Open`.
    if (auto* button = GetComponent<Button>()) button->onClick.AddListener(this, [this] { Open(); });
}

void CookbookList::Start() {
    // The reference is shared, so only a list that finds it empty looks the manager up.
    if (!*contentManager) *contentManager = SingletonManager::GetInstance<CookbookContentManager>();
}

void CookbookList::Update() {
    SceneObject* look = selectedLook.Get();
    if (!look) return;
    const CookbookContentManager* manager = contentManager->Get();
    const bool selected = manager && manager->CurrentList() == this;
    // Switched only on a change. With no manager the look is hidden.
    if (look->ActiveSelf() != selected) look->SetActive(selected);
}

void CookbookList::Open() {
    CookbookContentManager* manager = contentManager->Get();
    if (!manager) {
        Log::Error("{0}: No CookbookContentManager registered to show the list", Name());
        return;
    }
    manager->DisplayList(this, 0);
}

}  // namespace simmer
