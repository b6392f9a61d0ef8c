/*
 * Puts the content of one cookbook page into the texts, image or grid cells of a layout.
 * CookbookContentManager calls one of the two SetContent overloads and then Display, which passes
 * visibility to the CanvasDisplayManager. Both overloads clear the old content first, because a
 * layout is reused from page to page. The cells found in OnCreate fix how many notes a grid page
 * holds, and so the paging of every list shown here.
 */
#include "game/cookbook/CookbookLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cookbook/CookbookList.h"
#include "game/cookbook/CookbookListItem.h"
#include "game/cookbook/CookbookNoteData.h"
#include "game/cookbook/CookbookPageData.h"
#include "game/framework/CanvasDisplayManager.h"

namespace simmer {

void CookbookLayout::Describe(TypeBuilder<CookbookLayout>& type) {
    type.Field("pageType", &CookbookLayout::pageType)
        .Field("title", &CookbookLayout::title)
        .Field("description", &CookbookLayout::description)
        .Field("image", &CookbookLayout::image)
        .Field("gridContainer", &CookbookLayout::gridContainer);
}

// The order in which the cells are found is the order in which notes fill them. Without a
// gridContainer there are no cells and MaxCountPerPage is 0.
void CookbookLayout::OnCreate() {
    canvasDisplay = GetComponent<CanvasDisplayManager>();
    if (SceneObject* container = gridContainer.Get()) {
        for (CookbookListItem* item : container->GetComponentsInChildren<CookbookListItem>(true)) {
            gridItems.emplace_back(item);
        }
    }
}

void CookbookLayout::ClearContent() {
    if (Text* text = title.Get()) text->SetText("");
    if (Image* picture = image.Get()) {
        picture->sprite = nullptr;
        // An image without a sprite would draw as a plain block.
        picture->SetEnabled(false);
    }
    for (const Ref<Text>& column : description) {
        if (Text* text = column.Get()) text->SetText("");
    }
}

// Each part is optional on both sides: a text or image the layout lacks is skipped, and one the
// page lacks stays cleared.
void CookbookLayout::SetContent(const CookbookPageData& pageData) {
    ClearContent();
    if (Text* text = title.Get()) text->SetText(pageData.title);
    if (!pageData.description.empty()) {
        for (std::size_t i = 0; i < description.size(); ++i) {
            // Leaves before the image is set. The test sits inside the loop, so a layout without
            // description columns does not reach it.
            if (pageData.description.size() > 2) {
                Log::Error(
                    "Current layout styles only support two description columns; Either limit descriptions to two or "
                    "create new layout type.");
                return;
            }
            Text* text = description[i].Get();
            // A column the page has no description for stays empty.
            if (!text || i >= pageData.description.size()) continue;
            text->SetText(pageData.description[i]);
            // The page stores a fractional size but the text takes whole ones; 36.5 becomes 37.
            text->fontSize = static_cast<int>(std::lround(pageData.descriptionTextFontSize));
        }
    }
    Image* picture = image.Get();
    if (picture && pageData.image) {
        picture->sprite = pageData.image;
        picture->SetEnabled(true);
    }
}

// With 13 notes and 6 cells, page 2 has 13 - 12 = 1 note and shows one cell, while page 3 would
// give -5, clamped to 0. Without cells the count is 0 too, so the loop below reads nothing. The
// title stays blank, as a list brings none.
void CookbookLayout::SetContent(const CookbookList& list, int page) {
    const int perPage = MaxCountPerPage();
    if (perPage == 0 && !noCellsReported) {
        noCellsReported = true;
        Log::Error("{0}: No CookbookListItem under its gridContainer to show notes in", Name());
    }
    const int noteCount = static_cast<int>(list.notes.size());
    // N - P x page on the last page and P on the others; none past the end, so an
    // empty list shows an empty grid.
    const int count = std::clamp(noteCount - perPage * page, 0, perPage);
    EnableButtons(count);
    ClearContent();
    for (int i = 0; i < count; ++i) {
        CookbookListItem* item = gridItems[static_cast<std::size_t>(i)].Get();
        // A cell that is gone keeps its index, so its note is left out and the later notes do not
        // move up.
        if (!item) continue;
        CookbookNoteData* note = list.notes[static_cast<std::size_t>(perPage * page + i)];
        item->SetNote(note);
        // A null note still takes a cell, with an empty name; pressing it makes DisplayNote log an
        // error.
        if (Text* name = item->displayNameText.Get()) name->SetText(note ? note->displayName : "");
    }
}

// Sets every cell on each call, so those hidden for a short last page return on a full one.
void CookbookLayout::EnableButtons(int lastIndex) {
    for (std::size_t i = 0; i < gridItems.size(); ++i) {
        if (CookbookListItem* item = gridItems[i].Get()) item->Owner().SetActive(static_cast<int>(i) < lastIndex);
    }
}

void CookbookLayout::Display(bool display) {
    if (CanvasDisplayManager* manager = canvasDisplay.Get()) {
        manager->Display(display);
    } else if (!noDisplayReported) {
        noDisplayReported = true;
        Log::Error("{0}: No CanvasDisplayManager on this layout to show it with", Name());
    }
}

}  // namespace simmer
