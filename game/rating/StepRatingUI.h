#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace simmer {

class StepRating;
class Text;

// Shows a step rating's points as a plain number, in the first text below it.
class StepRatingUI : public Component {
public:
    static void Describe(TypeBuilder<StepRatingUI>& type);

    // Bound to a StepRating's OnFinalEvaluation.
    void ShowRating(StepRating* stepRating);

    void OnCreate() override;

private:
    Ref<Text> text;
};

}  // namespace simmer
