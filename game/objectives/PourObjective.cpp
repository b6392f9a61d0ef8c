/*
 * Turns the sideways tilt of the phone into water levels in the pot. Each frame RunObjective takes
 * a fresh reading through IsPouring, gathers pouring time in currentPourDuration and raises
 * currentWaterState by one for each full duration. That one number is passed to
 * WaterStateController for display and also decides between perfect, under and over.
 * PostFinalizeObjective then sets it to the perfect level whatever was poured, so the player's own
 * result must be read before that step.
 */
#include "game/objectives/PourObjective.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeBuilder.h"
#include "engine/input/Input.h"
#include "game/framework/SingletonManager.h"
#include "game/hud/DialogueHintManager.h"
#include "game/kitchen/WaterStateController.h"

namespace simmer {
namespace {
// The states count on from here: the first tilt gives 10 and each full pour duration adds one. At
// the default 2 seconds, 14 comes after about 8 seconds of pouring, 15 after 10 and 16 after 12.
constexpr int kNotPoured = 9;
constexpr int kPerfect = 14;  // Pouring5
constexpr int kOver = 15;     // Pouring6
constexpr int kFinished = 16;
// Measured from the bowl's rest rotation; at kBowlTurnSpeed the whole turn takes about 2 seconds.
constexpr float kMaxBowlTurn = 20;
constexpr float kBowlTurnSpeed = 10;  // degrees per second
constexpr float kCorrectionReadingTime = 2.5f;

void ShowHint(const DialogueHint& hint) {
    if (hint.dialogueText.empty()) return;
    if (auto* hints = SingletonManager::GetInstance<DialogueHintManager>()) hints->Show(hint);
}
}  // namespace

void PourObjective::Describe(TypeBuilder<PourObjective>& type) {
    type.Base<Objective>()
        .Field("waterBowl", &PourObjective::waterBowl)
        .Field("waterBowlFlow", &PourObjective::waterBowlFlow)
        .Field("water", &PourObjective::water)
        .Field("requiredPourDuration", &PourObjective::requiredPourDuration)
        .Field("requiredPouringAngle", &PourObjective::requiredPouringAngle)
        .Field("dialogueHint", &PourObjective::dialogueHint)
        .Field("perfectState", &PourObjective::perfectState)
        .Field("underState", &PourObjective::underState)
        .Field("overState", &PourObjective::overState)
        .Method("SwitchToPerfectState", &PourObjective::SwitchToPerfectState);
}

void PourObjective::OnCreate() {
    if (WaterStateController* controller = water.Get()) waterAudioSource = controller->GetComponent<AudioSource>();
    // These lambdas capture this, and the list below takes addresses of members, so the objective
    // must stay at one address once created.
    perfectState.HasBeenReached = [this] { return currentWaterState == kPerfect; };
    // Under needs at least one full duration poured, and a phone held back from the pouring angle,
    // so it does not hold in the middle of a pour.
    underState.HasBeenReached = [this] {
        // Read here rather than through IsPouring, which logs every reading.
        return currentWaterState >= 11 && currentWaterState <= 13 && Input::Acceleration().x > requiredPouringAngle;
    };
    overState.HasBeenReached = [this] { return currentWaterState == kOver; };
    ObjectiveStates.push_back(&perfectState);
    ObjectiveStates.push_back(&underState);
    ObjectiveStates.push_back(&overState);
}

void PourObjective::InitializeObjective() {
    ShowHint(dialogueHint);
    if (Animator* bowl = waterBowl.Get()) {
        waterBowlTransform = &bowl->Owner();
        // Taken before any turning, because ResetBowl returns to this value and RunObjective
        // measures the turn from it.
        defaultWaterBowlRotation = bowl->GetTransform().LocalRotation();
        bowl->Owner().SetActive(true);
    }
    ShowStream(false);
}

void PourObjective::ShowStream(bool shown) {
    if (Animator* flow = waterBowlFlow.Get()) flow->Owner().SetActive(shown);
}

void PourObjective::ResetBowl() {
    if (SceneObject* bowl = waterBowlTransform.Get()) bowl->transform.SetLocalRotation(defaultWaterBowlRotation);
}

bool PourObjective::IsPouring() {
    Tilt = Input::Acceleration();
    Log::Info("Current Tilt: ({0:.2f}, {1:.2f}, {2:.2f})", Tilt.x, Tilt.y, Tilt.z);
    // Left is negative: at the default -0.3 a reading of -0.5 pours, -0.2 does not, and the limit
    // itself still pours.
    if (Tilt.x <= requiredPouringAngle) {
        Log::Info("Pouring");
        return true;
    }
    return false;
}

void PourObjective::RunObjective() {
    if (currentWaterState >= kFinished) {
        ResetBowl();
        ShowStream(false);
        return;
    }
    AudioSource* sound = waterAudioSource.Get();
    if (IsPouring()) {
        // Passed once, on the first tilt: from then on the state is at least 10.
        if (currentWaterState == kNotPoured) {
            currentWaterState = 10;
            GoToNextObjective(false);
            if (WaterStateController* controller = water.Get()) controller->SwitchState(currentWaterState);
        }
        currentPourDuration += Time::DeltaTime();
        ShowStream(true);
        if (SceneObject* bowl = waterBowlTransform.Get()) {
            if (bowl->transform.LocalRotation() - defaultWaterBowlRotation <= kMaxBowlTurn) {
                bowl->transform.SetLocalRotation(bowl->transform.LocalRotation() + Time::DeltaTime() * kBowlTurnSpeed);
            }
        }
        if (sound && !sound->IsPlaying()) sound->Play();
    } else {
        // A pause keeps currentPourDuration: after 1.5 seconds of pouring, only 0.5 more is needed
        // for a 2 second level.
        ResetBowl();
        ShowStream(false);
        if (sound) sound->Stop();
    }
    if (currentPourDuration >= requiredPourDuration) {
        // Starts again from zero instead of carrying the remainder over, so one long frame raises
        // the water by a single level at most.
        currentPourDuration = 0;
        ++currentWaterState;
        if (WaterStateController* controller = water.Get()) controller->SwitchState(currentWaterState);
    }
}

bool PourObjective::SuccessConditionMet() { return currentWaterState == kPerfect; }

void PourObjective::FinalizeObjective() {
    ResetBowl();
    ShowStream(false);
    if (Animator* bowl = waterBowl.Get()) bowl->FireTrigger("SlideOut");
}

void PourObjective::PostFinalizeObjective() {
    SwitchToPerfectState();
    // Needed although SwitchToPerfectState stops the sound too: that method returns early when the
    // level is already perfect.
    if (AudioSource* sound = waterAudioSource.Get()) sound->Stop();
}

void PourObjective::SwitchToPerfectState() {
    // A perfect pour needs no correction, so the hint about adjusting the water is skipped.
    if (currentWaterState == kPerfect) return;
    currentWaterState = kPerfect;
    if (WaterStateController* controller = water.Get()) controller->SwitchState(currentWaterState);
    if (AudioSource* sound = waterAudioSource.Get()) sound->Stop();
    // Made as the objective ends, just before the next one begins with its own
    // line: held on screen long enough to be read.
    if (auto* hints = SingletonManager::GetInstance<DialogueHintManager>()) {
        hints->ShowAndHold(DialogueHint(dialogueHint.characterPortrait, "Let me adjust the amount of water..."),
                           kCorrectionReadingTime);
    }
}

}  // namespace simmer
