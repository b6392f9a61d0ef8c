/*
 * Declares an objective that fills in the Objective hooks for set-up, success and clean-up around
 * a single lid.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/objectives/Objective.h"

namespace simmer {

class LidHandler;
class Sprite;

// Put the lid on the cookware; the time-skip picture follows.
class CoverCookwareObjective : public Objective {
public:
    static void Describe(TypeBuilder<CoverCookwareObjective>& type);

    // Required: without it the objective can still be moved on from, but SuccessConditionMet
    // returns false.
    Ref<LidHandler> lid;
    Sprite* timeskipSprite = nullptr;

    std::vector<std::string> AuthoredFaults() const;

    void OnCreate() override;

protected:
    bool SuccessConditionMet() override;
    void InitializeObjective() override;
    void FinalizeObjective() override;

private:
    void LidCovered();
};

}  // namespace simmer
