/*
 * Registers the component types of the ratings with TypeRegistry in a single call. Each type is
 * named as a template argument, so a further component needs its header and a line of its own
 * here. RatingEvent and StepRatingEvent, used as component fields, have no entry.
 */
#include "game/rating/RatingTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/rating/RatingCalculator.h"
#include "game/rating/RatingsDataResetter.h"
#include "game/rating/ResultDisplay.h"
#include "game/rating/ResultText.h"
#include "game/rating/RecipeRating.h"
#include "game/rating/StarRating.h"
#include "game/rating/StepRating.h"
#include "game/rating/StepRatingUI.h"
#include "game/rating/TestRatings.h"

namespace simmer {

void RegisterRatingTypes() {
    TypeRegistry::Register<RatingCalculator>();
    TypeRegistry::Register<StarRating>();
    TypeRegistry::Register<ResultText>();
    TypeRegistry::Register<ResultDisplay>();
    TypeRegistry::Register<RatingsDataResetter>();
    TypeRegistry::Register<TestRatings>();
    TypeRegistry::Register<StepRating>();
    TypeRegistry::Register<StepRatingUI>();
    TypeRegistry::Register<RecipeRating>();
}

}  // namespace simmer
