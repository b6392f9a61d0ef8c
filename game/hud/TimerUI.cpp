#include "game/hud/TimerUI.h"

#include <fmt/format.h>

#include "engine/data/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hud/Timer.h"

namespace simmer {
namespace {
constexpr EnumName<TimerTypes> kTimerTypes[] = {{"Text", TimerTypes::Text}, {"Image", TimerTypes::Image}};
}  // namespace

std::span<const EnumName<TimerTypes>> EnumNamesOf(TimerTypes) { return kTimerTypes; }

void TimerUI::Describe(TypeBuilder<TimerUI>& type) {
    type.Field("TimerType", &TimerUI::TimerType)
        .Field("timerText", &TimerUI::timerText)
        .Field("timerImage", &TimerUI::timerImage);
}

Text* TimerUI::TimerText() const { return timerText.Get(); }

Image* TimerUI::TimerImage() const { return timerImage.Get(); }

void TimerUI::Start() {
    timer = GetComponent<Timer>();
    // Should this run before Timer::Start, the value is still its default 0 and the text reads
    // 0.00 until the next Update.
    if (Timer* t = timer.Get(); t && TimerType == TimerTypes::Text) ShowSeconds(t->CurrentTimerValue);
}

void TimerUI::Update() {
    Timer* t = timer.Get();
    // A total of zero gets through: the image branch then fills 0 instead of dividing by it.
    // Otherwise 2.5 left of 10 fills 0.25.
    if (!t || t->TimerValue < 0) return;
    if (TimerType == TimerTypes::Image) {
        // An image's fill stays within 0 and 1 by itself.
        if (Image* image = timerImage.Get()) image->fill = t->TimerValue > 0 ? t->CurrentTimerValue / t->TimerValue : 0;
    } else {
        ShowSeconds(t->CurrentTimerValue);
    }
}

// Always with a point, whatever the device's language: the game's texts are its own.
// Never below zero: a display updated before its timer sees the countdown's last
// subtraction before the timer puts the value back to zero.
void TimerUI::ShowSeconds(float seconds) {
    if (Text* text = timerText.Get()) text->text = fmt::format("{:.2f}", seconds > 0 ? seconds : 0.0f);
}

}  // namespace simmer
