/*
 * Names the fields of a note's page for the type registry and checks the number of descriptions
 * once they are read.
 */
#include "game/cookbook/CookbookPageData.h"

#include "engine/data/TypeBuilder.h"
#include "engine/render/Sprite.h"

namespace simmer {

void CookbookPageData::Describe(TypeBuilder<CookbookPageData>& type) {
    type.Field("pageType", &CookbookPageData::pageType)
        .Field("title", &CookbookPageData::title)
        .Field("description", &CookbookPageData::description)
        .Field("descriptionTextFontSize", &CookbookPageData::descriptionTextFontSize)
        .Field("image", &CookbookPageData::image)
        .Finish(&CookbookPageData::Finish);
}

// Shown, such a page keeps only its title; better said before play.
void CookbookPageData::Finish(ReadContext& context, const std::string& pointer, bool) {
    // Two is also the limit in CookbookLayout::SetContent, so the two checks must change together.
    // None, one or two descriptions pass; three give an error ending in "found 3".
    if (description.size() > 2) {
        context.Error(PointerTo(pointer, "description"),
                      "a page has at most two description columns, found " + std::to_string(description.size()));
    }
}

}  // namespace simmer
