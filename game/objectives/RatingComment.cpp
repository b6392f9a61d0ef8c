/*
 * Exposes the success and failure lines of a rating under their field names.
 */
#include "game/objectives/RatingComment.h"

#include "engine/data/TypeBuilder.h"

namespace simmer {

void RatingComment::Describe(TypeBuilder<RatingComment>& type) {
    type.Field("SuccessText", &RatingComment::SuccessText).Field("FailText", &RatingComment::FailText);
}

}  // namespace simmer
