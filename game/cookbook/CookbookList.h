#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RunLocal.h"
#include "game/cookbook/CookbookPageType.h"

namespace simmer {

class CookbookContentManager;
class CookbookNoteData;

// A button that opens a grid of notes at its first page.
class CookbookList : public Component {
public:
    static void Describe(TypeBuilder<CookbookList>& type);

    CookbookPageType pageType = CookbookPageType::Title100ListGrid;  // of the layout that shows it
    std::vector<CookbookNoteData*> notes;
    // Optional: shown while this list is the book's current one (its grid, or a
    // note opened from it), so its button reads as the selected tab.
    Ref<SceneObject> selectedLook;

    void OnCreate() override;
    void Start() override;
    void Update() override;

private:
    void Open();

    // Shared by every list of the run.
    static RunLocal<Ref<CookbookContentManager>> contentManager;
};

}  // namespace simmer
