#pragma once

#include <cstdint>
#include <span>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/EnumName.h"

namespace simmer {

class Image;
class Text;
class Timer;

enum class TimerTypes : std::int32_t { Text = 0, Image = 1 };
std::span<const EnumName<TimerTypes>> EnumNamesOf(TimerTypes);

// Shows the Timer of its own object: the seconds left with two decimals, or as
// how far an image is filled.
class TimerUI : public Component {
public:
    static void Describe(TypeBuilder<TimerUI>& type);

    TimerTypes TimerType = TimerTypes::Text;
    Ref<Text> timerText;
    Ref<Image> timerImage;

    Text* TimerText() const;
    Image* TimerImage() const;

    void Start() override;
    void Update() override;

private:
    void ShowSeconds(float seconds);

    Ref<Timer> timer;
};

}  // namespace simmer
