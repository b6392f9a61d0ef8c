#pragma once

#include <string>
#include <vector>

#include "game/cookbook/CookbookPageType.h"

namespace simmer {

class ReadContext;
class Sprite;
template <class T>
class TypeBuilder;

// One page of a note.
struct CookbookPageData {
    static void Describe(TypeBuilder<CookbookPageData>& type);
    void Finish(ReadContext& context, const std::string& pointer, bool clean);

    CookbookPageType pageType = CookbookPageType::Title100Description100;
    std::string title;
    // One per description column: with two, the left one first. At most two.
    std::vector<std::string> description;
    float descriptionTextFontSize = 36;
    Sprite* image = nullptr;
};

}  // namespace simmer
