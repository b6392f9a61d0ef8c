/*
 * Runs a timed button prompt. Enabling it refills the timer, Update drains it along with the ring
 * image, and whichever comes first, the press or the end of the time, raises its event and then
 * deactivates the owner. The press arrives through the listener added in OnCreate.
 */
#include "game/prompts/QuickTimeEventButton.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace simmer {

void QuickTimeEventButton::Describe(TypeBuilder<QuickTimeEventButton>& type) {
    type.Base<Prompt>()
        .Field("timerDuration", &QuickTimeEventButton::timerDuration)
        .Method("SuccessfulInput", &QuickTimeEventButton::SuccessfulInput)
        .Method("ResetTimer", &QuickTimeEventButton::ResetTimer)
        .Method("Hide", &QuickTimeEventButton::Hide);
}

void QuickTimeEventButton::OnCreate() {
    Prompt::OnCreate();
    currentTime = timerDuration;
    timerImage = GetComponent<Image>();
    button = GetComponentInChildren<Button>(true);
    if (!timerImage) ReportFault("No timer image on the prompt");
    if (Button* b = button.Get()) {
        b->onClick.AddListener(this, &QuickTimeEventButton::SuccessfulInput);
    } else {
        // Without a button it can only time out, which it still does.
        ReportFault("No button below the prompt");
    }
}

void QuickTimeEventButton::OnEnable() { ResetTimer(); }

void QuickTimeEventButton::ResetTimer() {
    currentTime = timerDuration;
    if (Image* image = timerImage.Get()) image->fill = 1;
}

void QuickTimeEventButton::Update() {
    currentTime -= Time::DeltaTime();
    // Returning here keeps the ring from being redrawn for a prompt that has just been hidden.
    if (currentTime <= kRounding) {
        Log::Info("Failed");
        OnFailedInput.Invoke();
        Hide();
        return;
    }
    // The ring shows the share of time left: 1.5 remaining of 3 fills half of it.
    if (Image* image = timerImage.Get()) image->fill = std::clamp(currentTime / timerDuration, 0.0f, 1.0f);
}

// Does not look at the timer, so any call counts as a success, including one made by name through
// the method listed in Describe.
void QuickTimeEventButton::SuccessfulInput() {
    Log::Info("Success");
    OnSuccessfulInput.Invoke();
    Hide();
}

void QuickTimeEventButton::Hide() { Owner().SetActive(false); }

}  // namespace simmer
