#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/framework/Saver.h"

namespace simmer {

class RatingsManager;

// Keeps the best rating of every stage in the integer table, one key per stage: the
// identifier's prefix and the stage's scene name. A stage no longer in the content is left out
// when the ratings are read back.
class RatingsSaver : public Saver {
public:
    static void Describe(TypeBuilder<RatingsSaver>& type);

    Ref<RatingsManager> ratingsManager;

    std::vector<std::string> AuthoredFaults() const;

    void Save() override;
    void Load() override;

protected:
    // "StageRating", the identifier and "/": each stage's key goes on with its name.
    std::string SetKey() override;
};

}  // namespace simmer
