/*
 * Copies the ratings of a RatingsManager into the save data's integer table and back. Save writes
 * one entry per rated stage, then drops stored entries under its own prefix that have no rating
 * any more. Load walks the same table, turns the rest of each matching key into a scene asset and
 * hands the value to the manager. Both do nothing without a manager or save data.
 */
#include "game/progression/RatingsSaver.h"

#include <set>

#include "engine/data/AssetDatabase.h"
#include "engine/data/TypeBuilder.h"
#include "game/framework/SaveData.h"
#include "game/framework/SceneData.h"
#include "game/progression/RatingsManager.h"

namespace simmer {

void RatingsSaver::Describe(TypeBuilder<RatingsSaver>& type) {
    type.Base<Saver>()
        .Field("ratingsManager", &RatingsSaver::ratingsManager)
        .Faults(&RatingsSaver::AuthoredFaults);
}

std::vector<std::string> RatingsSaver::AuthoredFaults() const {
    std::vector<std::string> faults;
    if (!ratingsManager) faults.emplace_back("No ratings manager to keep");
    return faults;
}

// The closing slash keeps identifiers apart: with "A" the prefix is "StageRatingA/", which does
// not match "StageRatingAB/Soup".
std::string RatingsSaver::SetKey() { return "StageRating" + uniqueIdentifier + "/"; }

void RatingsSaver::Save() {
    const RatingsManager* ratings = ratingsManager.Get();
    if (!ratings || !saveData) return;
    std::set<std::string> rated;
    for (const auto& [stage, rating] : ratings->StageRatings()) {
        if (!stage) continue;
        rated.insert(key + stage->Name());
        saveData->Save(key + stage->Name(), rating);
    }
    // Ratings forgotten since (a reset of the progress) are forgotten in the store too.
    const std::vector<std::string> keys = saveData->intKeyValuePairLists.keys;
    // The loop runs over a copy of the keys, because RemoveInt changes the store while the loop is
    // still going.
    for (const std::string& stored : keys) {
        if (stored.starts_with(key) && !rated.count(stored)) saveData->RemoveInt(stored);
    }
}

void RatingsSaver::Load() {
    RatingsManager* ratings = ratingsManager.Get();
    if (!ratings || !saveData) return;
    const auto& table = saveData->intKeyValuePairLists;
    for (std::size_t i = 0; i < table.keys.size(); ++i) {
        if (!table.keys[i].starts_with(key)) continue;
        if (auto* stage = AssetDatabase::Find<SceneData>(table.keys[i].substr(key.size()))) {
            // Goes through the manager's update instead of writing its map, so a stored rating
            // cannot lower a better one already held.
            ratings->UpdateStageRating(stage, table.values[i]);
        }
    }
}

}  // namespace simmer
