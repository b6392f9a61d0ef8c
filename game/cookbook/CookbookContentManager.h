#pragma once

#include <set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/cookbook/CookbookPageType.h"

namespace simmer {

class CookbookLayout;
class CookbookList;
class CookbookNoteData;
struct CookbookPageData;

// The cookbook screen: one layout per page type among its children, the note
// or list shown, its page, and the two pairs of page buttons.
class CookbookContentManager : public Component {
public:
    static void Describe(TypeBuilder<CookbookContentManager>& type);

    Ref<SceneObject> regularNextButton;
    Ref<SceneObject> regularPreviousButton;
    Ref<SceneObject> gridNextButton;
    Ref<SceneObject> gridPreviousButton;

    void DisplayNote(CookbookNoteData* note);
    void DisplayPage(const CookbookPageData& pageData);
    // Bound to the note-page buttons: true one page on, false one back.
    void DisplayNextPage(bool nextPage);
    void DisplayList(CookbookList* list, int page);
    // Bound to the grid-page buttons.
    void DisplayNextList(bool nextPage);
    // The layout of this type, now the current one; none when the screen has no such layout.
    CookbookLayout* SelectPageLayout(CookbookPageType pageType);

    CookbookLayout* CurrentLayout() const;
    CookbookNoteData* CurrentNote() const { return currentNote; }
    CookbookList* CurrentList() const;
    int CurrentPage() const { return currentPage; }
    // The last grid page of a list in the layout of its type; -1 when it has none.
    int LastListPage(const CookbookList& list) const;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    CookbookLayout* FirstLayoutOf(CookbookPageType pageType) const;

    std::vector<Ref<CookbookLayout>> contents;
    Ref<CookbookLayout> currentLayout;
    CookbookNoteData* currentNote = nullptr;
    Ref<CookbookList> currentList;
    int currentPage = 0;
    std::set<CookbookPageType> missingLayoutsReported;
};

}  // namespace simmer
