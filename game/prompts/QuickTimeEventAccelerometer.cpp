/*
 * Runs a timed tilt prompt. Enabling it refills the timer and takes a target from the current
 * accelerometer reading; each Update then drains the timer and compares a fresh reading with that
 * target. Reaching the target or running out of time plays a clip, raises the matching event and
 * deactivates the owner, in that order, so listeners run before the prompt is hidden.
 */
#include "game/prompts/QuickTimeEventAccelerometer.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"

namespace simmer {

void QuickTimeEventAccelerometer::Describe(TypeBuilder<QuickTimeEventAccelerometer>& type) {
    type.Base<Prompt>()
        .Field("timerDuration", &QuickTimeEventAccelerometer::timerDuration)
        .Field("sfx", &QuickTimeEventAccelerometer::sfx)
        .Field("clips", &QuickTimeEventAccelerometer::clips)
        .Method("SetInitialYTilt", &QuickTimeEventAccelerometer::SetInitialYTilt)
        .Method("ResetTimer", &QuickTimeEventAccelerometer::ResetTimer)
        .Method("PlaySFX", &QuickTimeEventAccelerometer::PlaySFX)
        .Method("Hide", &QuickTimeEventAccelerometer::Hide);
}

void QuickTimeEventAccelerometer::OnCreate() {
    Prompt::OnCreate();
    currentTime = timerDuration;
    timerImage = GetComponent<Image>();
    if (!timerImage) ReportFault("No timer image on the prompt");
}

void QuickTimeEventAccelerometer::OnEnable() {
    ResetTimer();
    SetInitialYTilt();
}

void QuickTimeEventAccelerometer::ResetTimer() {
    currentTime = timerDuration;
    if (Image* image = timerImage.Get()) image->fill = 1;
}

// The target lies 0.2 below the y read now, held within -1 to 0. A reading of -0.5 gives -0.7, to
// be reached by going down to it or lower; a reading of -0.9 would give -1.1, is clamped to -1 and
// so becomes a flip the other way, met at -0.6 or higher.
void QuickTimeEventAccelerometer::SetInitialYTilt() {
    const Vec3 reading = Input::Acceleration();
    const float target = std::clamp(reading.y - 0.2f, -1.0f, 0.0f);
    // Held upright or beyond: there is no more room upwards, so ask for a flip down.
    isFlippingUpwards = target != -1.0f;
    InitialTilt = {reading.x, isFlippingUpwards ? target : -0.6f, reading.z};
}

void QuickTimeEventAccelerometer::Update() {
    currentTime -= Time::DeltaTime();
    // Time is tested before the flip, so a flip made in the frame the timer runs out still counts
    // as failed.
    if (currentTime <= kRounding) {
        PlaySFX(1);
        Log::Info("Failed");
        OnFailedInput.Invoke();
        Hide();
        return;
    }
    CheckFlip();
    if (!Owner().ActiveSelf()) return;  // the flip was made and the prompt is gone
    if (Image* image = timerImage.Get()) image->fill = std::clamp(currentTime / timerDuration, 0.0f, 1.0f);
}

void QuickTimeEventAccelerometer::CheckFlip() {
    Tilt = Input::Acceleration();
    Log::Info("Initial Tilt: ({0}, {1}, {2})", InitialTilt.x, InitialTilt.y, InitialTilt.z);
    Log::Info("Current Tilt: ({0}, {1}, {2})", Tilt.x, Tilt.y, Tilt.z);
    if (isFlippingUpwards) {
        if (Tilt.y > InitialTilt.y) return;
        Log::Info("Up");
    } else {
        if (Tilt.y < InitialTilt.y) return;
        Log::Info("Down");
    }
    SuccessfulInput();
}

void QuickTimeEventAccelerometer::SuccessfulInput() {
    PlaySFX(0);
    Log::Info("Success");
    OnSuccessfulInput.Invoke();
    Hide();
}

void QuickTimeEventAccelerometer::PlaySFX(int index) {
    // The sign is tested before the cast, because a negative index would turn into a huge unsigned
    // one.
    if (index < 0 || static_cast<std::size_t>(index) >= clips.size() || !sfx) return;
    sfx->clip = clips[static_cast<std::size_t>(index)];
    sfx->Play();
}

void QuickTimeEventAccelerometer::Hide() { Owner().SetActive(false); }

}  // namespace simmer
