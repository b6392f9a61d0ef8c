/*
 * Switches the cookbook screen between the pages of a note and the grid pages of a list. Requests
 * arrive from CookbookList and CookbookListItem or from the page buttons; each picks the layout
 * for the page type, sets the buttons, then fills and shows the layout. Notes and lists share one
 * currentPage counter, so each display path hides the other's pair of buttons, which would
 * otherwise step the wrong counter. Start must have gathered the layouts before anything can be
 * shown.
 */
#include "game/cookbook/CookbookContentManager.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "game/cookbook/CookbookLayout.h"
#include "game/cookbook/CookbookList.h"
#include "game/cookbook/CookbookNoteData.h"
#include "game/framework/SingletonManager.h"

namespace simmer {
namespace {
void SetActive(const Ref<SceneObject>& object, bool active) {
    if (SceneObject* o = object.Get()) o->SetActive(active);
}
}  // namespace

void CookbookContentManager::Describe(TypeBuilder<CookbookContentManager>& type) {
    type.Field("regularNextButton", &CookbookContentManager::regularNextButton)
        .Field("regularPreviousButton", &CookbookContentManager::regularPreviousButton)
        .Field("gridNextButton", &CookbookContentManager::gridNextButton)
        .Field("gridPreviousButton", &CookbookContentManager::gridPreviousButton)
        .Method("DisplayNote", &CookbookContentManager::DisplayNote)
        .Method("DisplayNextPage", &CookbookContentManager::DisplayNextPage)
        .Method("DisplayNextList", &CookbookContentManager::DisplayNextList);
}

// Registration is what lets CookbookList and CookbookListItem find this component, since their
// Start asks the SingletonManager for it.
void CookbookContentManager::OnEnable() { SingletonManager::Register<CookbookContentManager>(this); }

void CookbookContentManager::OnDisable() { SingletonManager::UnRegister<CookbookContentManager>(); }

// Gathers the layouts once, so one added to the children later is not found. All layouts and
// buttons start hidden, and the screen stays blank until a note or list is opened.
void CookbookContentManager::Start() {
    for (CookbookLayout* layout : GetComponentsInChildren<CookbookLayout>(true)) contents.emplace_back(layout);
    if (contents.empty()) Log::Error("{0}: No CookbookLayout among its children to show pages in", Name());
    currentLayout = contents.empty() ? nullptr : contents.front().Get();
    for (const Ref<CookbookLayout>& layout : contents) {
        if (CookbookLayout* l = layout.Get()) l->Display(false);
    }
    for (const Ref<SceneObject>* button :
         {&regularNextButton, &regularPreviousButton, &gridNextButton, &gridPreviousButton}) {
        SetActive(*button, false);
    }
}

CookbookLayout* CookbookContentManager::CurrentLayout() const { return currentLayout.Get(); }

CookbookList* CookbookContentManager::CurrentList() const { return currentList.Get(); }

// With two layouts of the same type, the first one gathered wins.
CookbookLayout* CookbookContentManager::FirstLayoutOf(CookbookPageType pageType) const {
    for (const Ref<CookbookLayout>& layout : contents) {
        CookbookLayout* l = layout.Get();
        if (l && l->PageType() == pageType) return l;
    }
    return nullptr;
}

// Hides the old layout before switching, so two are not shown at once. With no match currentLayout
// becomes null, and the next call searches again but logs nothing more for that type.
CookbookLayout* CookbookContentManager::SelectPageLayout(CookbookPageType pageType) {
    CookbookLayout* current = currentLayout.Get();
    if (current && current->PageType() == pageType) return current;
    if (current) current->Display(false);
    currentLayout = FirstLayoutOf(pageType);
    // There is no fallback layout: the page stays blank, the buttons still lead on.
    if (!currentLayout && missingLayoutsReported.insert(pageType).second) {
        Log::Error("{0}: No layout for the page type {1}", Name(), ToString(pageType));
    }
    return currentLayout.Get();
}

// Both early returns come before any state changes, so a null note or one without pages leaves the
// current display as it was.
void CookbookContentManager::DisplayNote(CookbookNoteData* note) {
    if (!note) {
        Log::Error("{0}: No note to display", Name());
        return;
    }
    if (note->pages.empty()) {
        // Left as it is: there is no page to show.
        note->ReportNoPages();
        return;
    }
    currentNote = note;
    currentPage = 0;
    DisplayPage(note->pages.front());
}

// Relies on the caller to have set currentNote and currentPage, which decide the buttons. In a
// note of three pages, page 0 shows only next, page 1 both, and page 2 only previous.
void CookbookContentManager::DisplayPage(const CookbookPageData& pageData) {
    CookbookLayout* layout = SelectPageLayout(pageData.pageType);
    SetActive(gridNextButton, false);
    SetActive(gridPreviousButton, false);
    const int pageCount = currentNote ? static_cast<int>(currentNote->pages.size()) : 0;
    SetActive(regularNextButton, currentPage < pageCount - 1);
    SetActive(regularPreviousButton, currentPage != 0);
    Log::Info("Cookbook page {0} of {1}: {2}", currentPage + 1, pageCount, pageData.title);
    // This return comes after the buttons are set, so the player can still leave a page that has
    // no layout.
    if (!layout) return;
    layout->SetContent(pageData);
    layout->Display(true);
}

void CookbookContentManager::DisplayNextPage(bool nextPage) {
    if (!currentNote) return;
    const int page = currentPage + (nextPage ? 1 : -1);
    // Past either end there is no page; the buttons are hidden there anyway.
    if (page < 0 || page >= static_cast<int>(currentNote->pages.size())) return;
    currentPage = page;
    DisplayPage(currentNote->pages[static_cast<std::size_t>(page)]);
}

// Rounds up in floating point, because integer division would drop a part-filled last page. With 6
// cells, 13 notes give ceil(2.17) - 1 = 2 and 12 notes give 1. An empty list gives -1, the same as
// a missing layout or one without cells, and the zero check keeps the division defined.
int CookbookContentManager::LastListPage(const CookbookList& list) const {
    const CookbookLayout* current = currentLayout.Get();
    const CookbookLayout* layout =
        current && current->PageType() == list.pageType ? current : FirstLayoutOf(list.pageType);
    const int perPage = layout ? layout->MaxCountPerPage() : 0;
    if (perPage == 0) return -1;
    return static_cast<int>(std::ceil(static_cast<float>(list.notes.size()) / static_cast<float>(perPage))) - 1;
}

// The page is taken as given: CookbookList opens at 0 and DisplayNextList checks its range first.
void CookbookContentManager::DisplayList(CookbookList* list, int page) {
    if (!list) {
        Log::Error("{0}: No list to display", Name());
        return;
    }
    currentList = list;
    currentPage = page;
    CookbookLayout* layout = SelectPageLayout(list->pageType);
    SetActive(regularNextButton, false);
    SetActive(regularPreviousButton, false);
    const int lastPage = LastListPage(*list);
    SetActive(gridNextButton, currentPage < lastPage);
    SetActive(gridPreviousButton, currentPage != 0);
    Log::Info("Cookbook list {0}: page {1} of {2}", list->Name(), currentPage + 1, lastPage + 1);
    if (!layout) return;
    layout->SetContent(*list, page);
    layout->Display(true);
}

void CookbookContentManager::DisplayNextList(bool nextPage) {
    CookbookList* list = currentList.Get();
    if (!list) return;
    const int page = currentPage + (nextPage ? 1 : -1);
    // LastListPage is inclusive, hence > here where the note pages compare with >= against a
    // count. A result of -1 refuses every page.
    if (page < 0 || page > LastListPage(*list)) return;
    DisplayList(list, page);
}

}  // namespace simmer
