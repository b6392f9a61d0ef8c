/*
 * Checks that a note has pages and reports an empty one through a flag shared by loading and
 * opening.
 */
#include "game/cookbook/CookbookNoteData.h"

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"

namespace simmer {
namespace {
constexpr const char* kNoPages = ": No pages in this note";
}

void CookbookNoteData::Describe(TypeBuilder<CookbookNoteData>& type) {
    type.Field("displayName", &CookbookNoteData::displayName)
        .Field("pages", &CookbookNoteData::pages)
        .Finish(&CookbookNoteData::Finish);
}

// Points the error at the "pages" entry in the data. Setting the flag here keeps ReportNoPages
// silent when the note is opened later.
void CookbookNoteData::Finish(ReadContext& context, const std::string& pointer, bool) {
    if (!pages.empty()) return;
    context.Error(PointerTo(pointer, "pages"), Name() + kNoPages);
    noPagesReported = true;
}

void CookbookNoteData::ReportNoPages() {
    if (noPagesReported) return;
    noPagesReported = true;
    Log::Error("{0}{1}", Name(), kNoPages);
}

}  // namespace simmer
