#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/cookbook/CookbookPageType.h"

namespace simmer {

class CanvasDisplayManager;
class CookbookList;
class CookbookListItem;
class Image;
class Text;
struct CookbookPageData;

// One arrangement of a cookbook page, shown and hidden through the
// CanvasDisplayManager on its object.
class CookbookLayout : public Component {
public:
    static void Describe(TypeBuilder<CookbookLayout>& type);

    CookbookPageType pageType = CookbookPageType::Title100Description100;
    Ref<Text> title;
    std::vector<Ref<Text>> description;  // the description columns, left first
    Ref<Image> image;                    // empty in layouts without one
    Ref<SceneObject> gridContainer;      // the grid type's cells are its children

    CookbookPageType PageType() const { return pageType; }
    // The number of notes one grid page shows.
    int MaxCountPerPage() const { return static_cast<int>(gridItems.size()); }
    const std::vector<Ref<CookbookListItem>>& GridItems() const { return gridItems; }

    void SetContent(const CookbookPageData& pageData);
    // Fills the grid with the notes of one page of the list.
    void SetContent(const CookbookList& list, int page);
    void ClearContent();
    // Shows the first `lastIndex` cells and hides the others.
    void EnableButtons(int lastIndex);
    void Display(bool display);

    void OnCreate() override;

private:
    std::vector<Ref<CookbookListItem>> gridItems;
    Ref<CanvasDisplayManager> canvasDisplay;
    bool noCellsReported = false;
    bool noDisplayReported = false;
};

}  // namespace simmer
