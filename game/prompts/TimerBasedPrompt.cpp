/*
 * Rates the position at which a marker stopped. The marker's stop event, hooked up in OnCreate,
 * leads to Evaluate, which compares the position with the fill amounts of the area images and
 * raises success or failure, then the rating itself. From Start until OnDestroy the rating is also
 * passed on to the InputListener.
 */
#include "game/prompts/TimerBasedPrompt.h"

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "game/prompts/InputListener.h"
#include "game/prompts/MarkerController.h"

namespace simmer {

void TimerBasedPrompt::Describe(TypeBuilder<TimerBasedPrompt>& type) {
    type.Base<Prompt>()
        .Field("promptAreas", &TimerBasedPrompt::promptAreas)
        .Field("markerController", &TimerBasedPrompt::markerController)
        .Field("OnEvaluatePromptRating", &TimerBasedPrompt::OnEvaluatePromptRating);
}

void TimerBasedPrompt::OnCreate() {
    Prompt::OnCreate();
    if (MarkerController* marker = markerController.Get()) {
        marker->OnMarkerStop.AddListener(this, &TimerBasedPrompt::Evaluate);
    } else {
        ReportFault("No marker to rate");
    }
    const PromptAreas& a = promptAreas;
    if (!a.Awful || !a.Bad || !a.Good || !a.Great || !a.Perfect) ReportFault("Not every prompt area is set");
}

void TimerBasedPrompt::Start() {
    Prompt::Start();
    if (InputListener* listener = Listener()) {
        OnEvaluatePromptRating.AddListener(listener, &InputListener::InvokeOnEvaluatePrompt);
    }
}

void TimerBasedPrompt::OnDestroy() {
    Prompt::OnDestroy();
    if (InputListener* listener = Listener()) {
        OnEvaluatePromptRating.RemoveListener(listener, &InputListener::InvokeOnEvaluatePrompt);
    }
}

namespace {
// A missing zone image bounds nothing: no stop falls inside it.
float FillOf(const Ref<Image>& image) { return image ? image->fill : -1.0f; }
}  // namespace

// The fills act as upper bounds tested from best to worst, so they have to grow from Perfect to
// Awful for each rating to be reachable. With Perfect at 0.2 and Great at 0.4, a stop at 0.3 fails
// the first test, passes the second and is rated Great.
void TimerBasedPrompt::Evaluate(MarkerController* marker) {
    if (!marker) return;
    const float p = marker->CurrentNormalizedPosition();
    // Tested first, so a marker that ran to its end is a miss even if an area image is completely
    // filled.
    if (p >= 1) {
        rating = PromptRating::Miss;
    } else if (p <= FillOf(promptAreas.Perfect)) {
        rating = PromptRating::Perfect;
    } else if (p <= FillOf(promptAreas.Great)) {
        rating = PromptRating::Great;
    } else if (p <= FillOf(promptAreas.Good)) {
        rating = PromptRating::Good;
    } else if (p <= FillOf(promptAreas.Bad)) {
        rating = PromptRating::Bad;
    } else if (p < FillOf(promptAreas.Awful)) {
        rating = PromptRating::Awful;
    } else {
        Log::Error("No rating");
    }
    Log::Info("Prompt rating: {0}", EnumToString(rating));
    // Success here means the marker was stopped in time: Bad and Awful raise it as well, and only
    // a miss counts as failed input.
    if (rating != PromptRating::Miss) {
        OnSuccessfulInput.Invoke();
    } else {
        OnFailedInput.Invoke();
    }
    OnEvaluatePromptRating.Invoke(rating);
}

}  // namespace simmer
