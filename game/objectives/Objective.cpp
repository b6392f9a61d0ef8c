#include "game/objectives/Objective.h"
#include "engine/data/TypeBuilder.h"

#include "engine/core/Log.h"
#include "game/framework/SingletonManager.h"
#include "game/objectives/Kitchen.h"

namespace simmer {

RunLocal<Ref<Kitchen>> Objective::kitchen;

Kitchen* Objective::CurrentKitchen() { return kitchen->Get(); }

void Objective::Start() {
    if (startOnEnable) Begin();
}

void Objective::Begin() {
    // An objective runs once; a second Begin (a control pressed twice, or one
    // pressed after the objective was ended) does nothing.
    if (begun || ended) return;
    begun = true;
    Log::Info("{0} - Start", Name());
    *kitchen = SingletonManager::GetInstance<Kitchen>();
    InitializeObjective();
    // A set-up that moved on at once has already ended the objective, and one
    // that found nothing to do leaves it waiting: neither becomes active.
    if (ended || setUpFailed) return;
    active = true;
    OnBegin.Invoke(this);
}

void Objective::Update() {
    if (!active) return;
    if (!ObjectiveStates.empty()) EvaluateStates();
    // A state's listener may have moved the objective on.
    if (!active) return;
    RunObjective();
}

void Objective::EvaluateStates() {
    for (ObjectiveState* state : ObjectiveStates) {
        if (!state->Active) continue;
        if (!state->HasBeenReached || !state->HasBeenReached()) continue;
        Log::Info("{0} is at {1} State", Name(), ToString(state->StatusType()));
        state->Active = false;
        state->OnStateReached.Invoke(state);
        return;
    }
}

void Objective::End() {
    // Ends once: a listener of its closing events that asks again is not heard.
    if (ended) return;
    ended = true;
    Log::Info("{0} - End", Name());
    active = false;
    FinalizeObjective();
    successful = SuccessConditionMet();
    Log::Info(successful ? "{0} - Successful" : "{0} - Failed", Name());
    if (successful) {
        OnSuccess.Invoke(this);
    } else {
        OnFail.Invoke(this);
    }
    PostFinalizeObjective();
    OnEnd.Invoke(this);
}

void Objective::GoToNextObjective(bool automatic) {
    // An ended objective has nothing to move on from; its move-on would end the next one.
    if (ended) return;
    if (automatic) {
        OnAutomaticallyGoToNext.Invoke(this);
    } else {
        OnReadyForNext.Invoke(this);
    }
}

void Objective::Describe(TypeBuilder<Objective>& type) {
    type.Field("startOnEnable", &Objective::startOnEnable)
        .Field("descriptionText", &Objective::descriptionText)
        .Field("OnBegin", &Objective::OnBegin)
        .Field("OnEnd", &Objective::OnEnd)
        .Field("OnSuccess", &Objective::OnSuccess)
        .Field("OnFail", &Objective::OnFail)
        .Field("OnReadyForNext", &Objective::OnReadyForNext)
        .Field("OnAutomaticallyGoToNext", &Objective::OnAutomaticallyGoToNext)
        .Method("Begin", &Objective::Begin)
        .Method("End", &Objective::End);
}


}  // namespace simmer
