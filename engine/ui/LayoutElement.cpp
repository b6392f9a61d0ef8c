/*
 * Describes by name the three fields LayoutGroup::Arrange reads to skip a child or replace its
 * extent on an axis.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/data/TypeBuilder.h"

namespace simmer {

void LayoutElement::Describe(TypeBuilder<LayoutElement>& type) {
    type.Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight);
}

}  // namespace simmer
