#pragma once

#include <string>
#include <vector>

#include "engine/data/Asset.h"
#include "game/cookbook/CookbookPageData.h"

namespace simmer {

// A recipe note of the cookbook: its name in the grid and its pages in order.
class CookbookNoteData : public Asset {
public:
    static void Describe(TypeBuilder<CookbookNoteData>& type);
    void Finish(ReadContext& context, const std::string& pointer, bool clean);

    std::string displayName;
    std::vector<CookbookPageData> pages;  // at least one

    // A note without pages is reported once: when loaded, or else when first opened.
    void ReportNoPages();

private:
    bool noPagesReported = false;
};

}  // namespace simmer
