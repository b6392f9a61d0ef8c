#include "engine/ui/UiRect.h"

#include "engine/data/TypeBuilder.h"

namespace simmer {

void UiRect::Describe(TypeBuilder<UiRect>& type) {
    type.Field("anchoredPosition", &UiRect::anchoredPosition)
        .Field("size", &UiRect::size)
        .Field("pivot", &UiRect::pivot)
        .Field("anchorMin", &UiRect::anchorMin)
        .Field("anchorMax", &UiRect::anchorMax);
}

}  // namespace simmer
