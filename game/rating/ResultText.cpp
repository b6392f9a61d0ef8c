/*
 * Swaps the sprite of the image on the same object for the one that matches a rating; a rating
 * outside the list is logged and leaves the old sprite showing.
 */
#include "game/rating/ResultText.h"

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace simmer {

void ResultText::Describe(TypeBuilder<ResultText>& type) {
    type.Field("resultTexts", &ResultText::resultTexts).Method("DisplayTextRating", &ResultText::DisplayTextRating);
}

void ResultText::OnCreate() { image = GetComponent<Image>(); }

void ResultText::DisplayTextRating(int rating) {
    if (rating < 1 || rating > static_cast<int>(resultTexts.size())) {
        Log::Error("{0}: No rating word for a rating of {1}", Name(), rating);
        return;
    }
    // Ratings count from 1 but the list from 0: a rating of 3 takes index 2.
    if (Image* i = image.Get()) i->sprite = resultTexts[static_cast<std::size_t>(rating - 1)];
}

}  // namespace simmer
