#pragma once

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace simmer {

// The phone's motion on a desktop: a posture (where gravity points in the
// phone's axes, in g), tipped by the arrow keys while they are held, shaken and
// flipped on request, or read from a real accelerometer where there is one.
// Update() writes acceleration and gravity into Input every frame, and while the
// blow key is held, or a script blows or hums, feeds that frame of it to the virtual
// microphone if something records (what nothing hears is not kept for later).
class VirtualPhone {
public:
    // Each held arrow tips the phone by this much along its axis (left/right on x, up/down on y),
    // gravity staying one g; held on past kTipDelay it tips on at kTipRate up to kMaxTip.
    static constexpr float kTiltPerKey = 0.5f;
    static constexpr float kTipDelay = 0.3f;
    static constexpr float kTipRate = 2;  // per second
    static constexpr float kMaxTip = 3;
    // A shake is one push to the right and back to the left: one period of a sine on x.
    static constexpr float kShakeSeconds = 0.4f;
    static constexpr float kShakeStrength = 2.5f;  // g
    // A flip turns the phone once about its x axis, top edge first, through face down and back.
    static constexpr float kFlipSeconds = 0.6f;
    // The keys that shake and flip the phone, beside the arrows that tip it, and the one
    // that blows into its microphone while held (where no recording device is heard).
    static constexpr Key kShakeKey = Key::Q;
    static constexpr Key kFlipKey = Key::F;
    static constexpr Key kBlowKey = Key::B;

    // The resting posture is where Input's gravity points when the phone is made.
    VirtualPhone();

    // A key went down or up: arrows tip, the shake and flip keys start their motion, the
    // blow key blows while it is held.
    void OnKey(Key key, bool down);
    void SetArrow(Key arrow, bool held);
    void ReleaseArrows();
    // Holds the phone in a new posture (a script's "tilt").
    void SetPosture(Vec3 gravity);
    // A real accelerometer's reading in g, in the game's axes.
    void SetDeviceReading(Vec3 acceleration);
    void Shake();
    void Flip();
    // Blows, or hums at `hz`, into the microphone for `seconds` (a script's blow and hum).
    void Blow(float seconds);
    void Hum(float hz, float seconds);

    void Update(float deltaTime);

    Vec3 Gravity() const;
    Vec3 Acceleration() const;
    Vec3 Rest() const { return rest_; }
    // Away from the resting posture (the on-screen indicator shows then).
    bool Tilted() const;
    bool Shaking() const { return shakeLeft_ > 0; }
    bool Flipping() const { return flipLeft_ > 0; }
    bool Blowing() const { return blowing_ || blowLeft_ > 0; }
    // How far the running shake or flip has got, 0 to 1; 0 when none runs.
    float ShakeShare() const { return Shaking() ? 1 - shakeLeft_ / kShakeSeconds : 0; }
    float FlipShare() const { return Flipping() ? 1 - flipLeft_ / kFlipSeconds : 0; }

private:
    bool AnyArrow() const;
    float Tip(int arrow) const;
    // Gravity from the posture, the device and the arrows, before a flip turns it.
    Vec3 Held() const;

    Vec3 rest_;
    Vec3 posture_;
    float arrowHeld_[4] = {-1, -1, -1, -1};  // seconds held, or -1: left, right, up, down
    bool hasDevice_ = false;
    Vec3 deviceReading_;
    Vec3 deviceGravity_;
    float shakeLeft_ = 0;
    float flipLeft_ = 0;
    bool blowing_ = false;  // the blow key is held
    float blowLeft_ = 0;
    float humLeft_ = 0;
    float humHz_ = 0;
    double humTime_ = 0;  // into the running hum
};

}  // namespace simmer
