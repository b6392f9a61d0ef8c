#pragma once

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace simmer {

// The phone's motion on a desktop: a posture (where gravity points in the
// phone's axes, in g), tipped by the arrow keys while they are held, shaken on
// request, or read from a real accelerometer where there is one. Update()
// writes acceleration and gravity into Input every frame.
class VirtualPhone {
public:
    // Each held arrow tips the phone by this much along its axis (left/right on x, up/down on y),
    // gravity staying one g.
    static constexpr float kTiltPerKey = 0.5f;
    static constexpr float kShakeSeconds = 0.4f;
    static constexpr float kShakeStrength = 2.5f;  // g
    static constexpr float kShakeHertz = 8;

    // The resting posture is where Input's gravity points when the phone is made.
    VirtualPhone();

    void SetArrow(Key arrow, bool held);
    void ReleaseArrows();
    // Holds the phone in a new posture (a script's "tilt").
    void SetPosture(Vec3 gravity);
    // A real accelerometer's reading in g, in the game's axes.
    void SetDeviceReading(Vec3 acceleration);
    void Shake();

    void Update(float deltaTime);

    Vec3 Gravity() const;
    Vec3 Acceleration() const;
    Vec3 Rest() const { return rest_; }
    // Away from the resting posture (the on-screen indicator shows then).
    bool Tilted() const;
    bool Shaking() const { return shakeLeft_ > 0; }

private:
    Vec3 rest_;
    Vec3 posture_;
    bool arrows_[4] = {};  // left, right, up, down
    bool hasDevice_ = false;
    Vec3 deviceReading_;
    Vec3 deviceGravity_;
    float shakeLeft_ = 0;
};

}  // namespace simmer
