/*
 * Describes the fields of a swipe by name, so that the record can be registered like the
 * components.
 */
#include "game/input/SwipeData.h"

#include "engine/data/TypeBuilder.h"

namespace simmer {

void SwipeData::Describe(TypeBuilder<SwipeData>& type) {
    type.Field("StartPosition", &SwipeData::StartPosition)
        .Field("EndPosition", &SwipeData::EndPosition)
        .Field("Direction", &SwipeData::Direction);
}

}  // namespace simmer
