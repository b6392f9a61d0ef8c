/*
 * Declares a prompt that ends in success on a button press or in failure when its time runs out.
 */
#pragma once

#include "engine/core/Ref.h"
#include "game/prompts/Prompt.h"

namespace simmer {

class Button;
class Image;

// Press the button before its ring drains.
class QuickTimeEventButton : public Prompt {
public:
    static void Describe(TypeBuilder<QuickTimeEventButton>& type);

    float timerDuration = 3;

    void ResetTimer();
    void Hide();
    void SuccessfulInput();
    float CurrentTime() const { return currentTime; }

    void OnCreate() override;
    void OnEnable() override;
    void Update() override;

private:
    Ref<Image> timerImage;
    Ref<Button> button;
    // Time left; it falls from timerDuration and is refilled on every enable.
    float currentTime = 0;
};

}  // namespace simmer
