#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/prompts/Prompt.h"

namespace simmer {

class AudioClip;
class AudioSource;
class Image;

// Flip the phone in time: up when it is shown lying flatter than upright,
// down when it is shown held upright.
class QuickTimeEventAccelerometer : public Prompt {
public:
    static void Describe(TypeBuilder<QuickTimeEventAccelerometer>& type);

    float timerDuration = 3;
    Ref<AudioSource> sfx;
    std::vector<AudioClip*> clips;  // 0: success, 1: failure

    // x and z as read when shown; y is the target the reading must pass.
    Vec3 InitialTilt;
    Vec3 Tilt;

    void ResetTimer();
    void SetInitialYTilt();
    void CheckFlip();
    void SuccessfulInput();
    void PlaySFX(int index);
    void Hide();
    bool IsFlippingUpwards() const { return isFlippingUpwards; }
    float CurrentTime() const { return currentTime; }

    void OnCreate() override;
    void OnEnable() override;
    void Update() override;

private:
    Ref<Image> timerImage;
    float currentTime = 0;
    bool isFlippingUpwards = false;
};

}  // namespace simmer
