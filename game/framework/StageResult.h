#pragma once

#include <cstdint>

#include "game/framework/Grade.h"

namespace simmer {

template <class T>
class TypeBuilder;

// The grade and score of a played stage.
struct StageResult {
    static void Describe(TypeBuilder<StageResult>& type);

    simmer::Grade Grade = simmer::Grade::Ungraded;
    std::int32_t Score = 0;

    StageResult() = default;
    StageResult(simmer::Grade grade, std::int32_t score) : Grade(grade), Score(score) {}
};

}  // namespace simmer
