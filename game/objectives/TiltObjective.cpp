/*
 * Waits for the tilt detector to report one required direction and then moves on by itself.
 * InitializeObjective listens to the detector and sets its axis; each report lands in playerTilt,
 * which the perfect state's test compares with requiredTiltDirection, and reaching that state
 * calls GoOn. FinalizeObjective stops listening and switches the detector off.
 */
#include "game/objectives/TiltObjective.h"

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "game/framework/SingletonManager.h"
#include "game/hud/DialogueHintManager.h"
#include "game/input/TiltDetector.h"

namespace simmer {

void TiltObjective::Describe(TypeBuilder<TiltObjective>& type) {
    type.Base<Objective>()
        .Field("requiredTiltDirection", &TiltObjective::requiredTiltDirection)
        .Field("dialogueHint", &TiltObjective::dialogueHint)
        .Field("perfectState", &TiltObjective::perfectState)
        .Faults(&TiltObjective::AuthoredFaults, FaultReport::OnCreate);
}

std::vector<std::string> TiltObjective::AuthoredFaults() const {
    std::vector<std::string> faults;
    if (!GetComponent<TiltDetector>()) faults.emplace_back("No TiltDetector on the objective's object");
    if (requiredTiltDirection == TiltDirection::None) faults.emplace_back("No tilt direction to ask for");
    return faults;
}

void TiltObjective::OnCreate() {
    tiltDetector = GetComponent<TiltDetector>();
    if (TiltDetector* detector = tiltDetector.Get()) detector->SetEnabled(false);
    perfectState.HasBeenReached = [this] { return SuccessConditionMet(); };
    ObjectiveStates.push_back(&perfectState);
}

void TiltObjective::InitializeObjective() {
    TiltDetector* detector = tiltDetector.Get();
    if (detector) {
        detector->OnTilt.AddListener(this, &TiltObjective::CheckPlayerTiltInput);
        detector->SetEnabled(true);
        InitializeTiltType();
    }
    // Added even without a detector; the perfect state is then simply not reached, as playerTilt
    // stays None.
    perfectState.OnStateReached.AddListener(this, &TiltObjective::GoOn);
    if (!dialogueHint.dialogueText.empty()) {
        if (auto* hints = SingletonManager::GetInstance<DialogueHintManager>()) hints->Show(dialogueHint);
    }
    // Nothing can report the tilt asked for: the player may move on, and the objective fails.
    if (!detector || requiredTiltDirection == TiltDirection::None) GoToNextObjective(false);
}

void TiltObjective::InitializeTiltType() {
    TiltDetector* detector = tiltDetector.Get();
    if (!detector) return;
    // Anything but Up and Down, None included, selects the horizontal axis.
    const bool vertical = requiredTiltDirection == TiltDirection::Up || requiredTiltDirection == TiltDirection::Down;
    detector->SetTiltType(vertical ? TiltType::Vertical : TiltType::Horizontal);
}

TiltDetector* TiltObjective::Detector() const { return tiltDetector.Get(); }

// Only the latest report is kept, and the perfect state's test judges it later.
void TiltObjective::CheckPlayerTiltInput(TiltDirection direction) { playerTilt = direction; }

// Passes true to end the objective at once, where InitializeObjective passes false to leave moving
// on to the player.
void TiltObjective::GoOn(ObjectiveState*) { GoToNextObjective(true); }

bool TiltObjective::SuccessConditionMet() {
    // playerTilt starts as None, so without the first test an objective asking for None would
    // succeed before any tilt.
    return requiredTiltDirection != TiltDirection::None && playerTilt == requiredTiltDirection;
}

// playerTilt is kept, so the verdict reads the same before and after this.
void TiltObjective::FinalizeObjective() {
    if (TiltDetector* detector = tiltDetector.Get()) {
        detector->OnTilt.RemoveListener(this, &TiltObjective::CheckPlayerTiltInput);
        detector->SetEnabled(false);
    }
}

}  // namespace simmer
