/*
 * Exposes a method by name that asks the RatingsManager singleton to reset its progress, and does
 * nothing when no such manager is found.
 */
#include "game/rating/RatingsDataResetter.h"

#include "engine/data/TypeBuilder.h"
#include "game/framework/SingletonManager.h"
#include "game/progression/RatingsManager.h"

namespace simmer {

void RatingsDataResetter::Describe(TypeBuilder<RatingsDataResetter>& type) {
    type.Method("ResetGameProgress", &RatingsDataResetter::ResetGameProgress);
}

void RatingsDataResetter::ResetGameProgress() {
    if (auto* ratings = SingletonManager::GetInstance<RatingsManager>()) ratings->ResetProgress();
}

}  // namespace simmer
