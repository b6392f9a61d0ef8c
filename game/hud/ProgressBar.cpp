/*
 * Adds each amount to the value of the Slider found at Start; earlier calls, or calls without a
 * Slider, do nothing.
 */
#include "game/hud/ProgressBar.h"

#include "engine/data/TypeBuilder.h"
#include "engine/ui/Slider.h"

namespace simmer {

void ProgressBar::Describe(TypeBuilder<ProgressBar>& type) {
    type.Method("IncrementProgress", &ProgressBar::IncrementProgress);
}

void ProgressBar::Start() { slider = GetComponent<Slider>(); }

void ProgressBar::IncrementProgress(float newValue) {
    if (Slider* s = slider.Get()) s->SetValue(s->Value() + newValue);
}

}  // namespace simmer
