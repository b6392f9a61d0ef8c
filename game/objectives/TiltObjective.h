#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/hud/DialogueHint.h"
#include "game/input/TiltDirection.h"
#include "game/objectives/Objective.h"

namespace simmer {

class TiltDetector;

// Tilt the phone one way: listens to the tilt detector on its own object, on
// the axis of the required direction, and ends by itself once that direction
// is reported. A wrong tilt is simply replaced by the next report.
class TiltObjective : public Objective {
public:
    static void Describe(TypeBuilder<TiltObjective>& type);

    TiltDirection requiredTiltDirection = TiltDirection::None;
    DialogueHint dialogueHint;
    ObjectiveState perfectState{ObjectiveState::Status::Perfect};

    TiltDirection PlayerTilt() const { return playerTilt; }
    TiltDetector* Detector() const;

    void CheckPlayerTiltInput(TiltDirection direction);
    void InitializeTiltType();

    std::vector<std::string> AuthoredFaults() const;

    void OnCreate() override;

protected:
    bool SuccessConditionMet() override;
    void InitializeObjective() override;
    void FinalizeObjective() override;

private:
    void GoOn(ObjectiveState* state);

    Ref<TiltDetector> tiltDetector;
    TiltDirection playerTilt = TiltDirection::None;
};

}  // namespace simmer
