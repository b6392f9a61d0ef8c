/*
 * Turns key presses, script requests and accelerometer readings into the motion and microphone
 * sound of a phone. The calls that take input only record state: how long each arrow is held, the
 * posture, the latest reading, and countdowns in seconds. Held() merges these into one gravity
 * vector, Gravity() turns it while a flip runs, and Acceleration() adds the shake on top. Update()
 * publishes the results to Input, then advances the timers and feeds the microphone, so it has to
 * run once per frame.
 */
#include "engine/platform/VirtualPhone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/Microphone.h"

namespace simmer {
namespace {
// These numbers index arrowHeld_, and Held() relies on the order: 0 and 1 pull along x, 2 and 3
// along y.
int ArrowIndex(Key key) {
    switch (key) {
        case Key::Left: return 0;
        case Key::Right: return 1;
        case Key::Up: return 2;
        case Key::Down: return 3;
        default: return -1;
    }
}
// Low-pass share per frame that turns accelerometer readings into gravity.
constexpr float kGravityFilter = 0.1f;
constexpr float kTurn = 2 * std::numbers::pi_v<float>;
}  // namespace

// rest_ is declared before posture_, so it is already set when posture_ copies it; swapping the
// two fields would break this.
VirtualPhone::VirtualPhone() : rest_(Input::Gravity()), posture_(rest_) {}

void VirtualPhone::OnKey(Key key, bool down) {
    if (ArrowIndex(key) >= 0) SetArrow(key, down);
    if (key == kBlowKey) blowing_ = down;
    if (!down) return;
    if (key == kShakeKey) Shake();
    if (key == kFlipKey) Flip();
}

void VirtualPhone::SetArrow(Key arrow, bool held) {
    if (int i = ArrowIndex(arrow); i >= 0) {
        // A repeated press leaves the running hold time alone, so key repeat does not restart the
        // tipping.
        if (!held)
            arrowHeld_[i] = -1;
        else if (arrowHeld_[i] < 0)
            arrowHeld_[i] = 0;
    }
}

// The blow key is let go as well, but a timed blow from Blow() runs on.
void VirtualPhone::ReleaseArrows() {
    for (float& held : arrowHeld_) held = -1;
    blowing_ = false;
}

void VirtualPhone::SetPosture(Vec3 gravity) { posture_ = gravity; }

void VirtualPhone::SetDeviceReading(Vec3 acceleration) {
    // The first reading seeds the filter, so gravity starts there instead of creeping towards it
    // over many frames.
    if (!hasDevice_) deviceGravity_ = acceleration;
    hasDevice_ = true;
    deviceReading_ = acceleration;
}

void VirtualPhone::Shake() { shakeLeft_ = kShakeSeconds; }

void VirtualPhone::Flip() { flipLeft_ = kFlipSeconds; }

void VirtualPhone::Blow(float seconds) { blowLeft_ = std::max(0.0f, seconds); }

void VirtualPhone::Hum(float hz, float seconds) {
    humHz_ = hz;
    humLeft_ = std::max(0.0f, seconds);
    humTime_ = 0;
}

bool VirtualPhone::AnyArrow() const {
    return std::any_of(std::begin(arrowHeld_), std::end(arrowHeld_), [](float held) { return held >= 0; });
}

// Held for 0.8 s an arrow gives 0.5 + (0.8 - 0.3) * 2 = 1.5; the cap of 3 is reached after 1.55 s.
float VirtualPhone::Tip(int arrow) const {
    const float held = arrowHeld_[arrow];
    if (held < 0) return 0;
    if (held <= kTipDelay) return kTiltPerKey;
    return std::min(kMaxTip, kTiltPerKey + (held - kTipDelay) * kTipRate);
}

Vec3 VirtualPhone::Held() const {
    const bool anyArrow = AnyArrow();
    // A held arrow takes over from the accelerometer: tipping then starts from the set posture,
    // not from the measured gravity.
    Vec3 base = hasDevice_ && !anyArrow ? deviceGravity_ : posture_;
    if (!anyArrow) return base;
    float x = base.x + Tip(1) - Tip(0);
    float y = base.y + Tip(2) - Tip(3);
    // Tipping turns the phone, so gravity stays one g: past it, x and y shrink
    // together; short of it, the rest goes to z.
    const float flat = std::sqrt(x * x + y * y);
    // A sideways pull of 3 becomes {1, 0, 0}, the phone standing on its edge. A pull of 0.5 leaves
    // about 0.87 for z.
    if (flat >= 1) return {x / flat, y / flat, 0};
    const float z = std::sqrt(1 - flat * flat);
    // The arrows alone cannot turn the face over: z keeps the base's side, and a base with z of 0
    // goes to the negative one.
    return {x, y, base.z > 0 ? z : -z};
}

Vec3 VirtualPhone::Gravity() const {
    const Vec3 g = Held();
    if (!Flipping()) return g;
    // Top edge first: lying face up, the top rises; held upright, the face tips to the floor.
    const float angle = kTurn * FlipShare();
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // A quarter of the way through, c is 0 and s is 1, so {0, 0, -1} becomes {0, -1, 0}; halfway
    // it is {0, 0, 1}. x never changes.
    return {g.x, g.y * c + g.z * s, -g.y * s + g.z * c};
}

Vec3 VirtualPhone::Acceleration() const {
    // The raw reading is used here, not the filtered one, so quick jolts of a real device get
    // through. Arrows and flips replace it with the computed gravity.
    Vec3 a = hasDevice_ && !AnyArrow() && !Flipping() ? deviceReading_ : Gravity();
    if (Shaking()) a.x += kShakeStrength * std::sin(kTurn * ShakeShare());
    return a;
}

bool VirtualPhone::Tilted() const {
    const Vec3 g = Gravity();
    return (g - rest_).Length() > 1e-3f;
}

// Values are published before the timers move, so a new shake or flip shows its very start, at
// share 0, for one frame.
void VirtualPhone::Update(float deltaTime) {
    if (hasDevice_) deviceGravity_ = deviceGravity_ + (deviceReading_ - deviceGravity_) * kGravityFilter;
    Input::SetGravity(Gravity());
    Input::SetAcceleration(Acceleration());
    for (float& held : arrowHeld_) {
        if (held >= 0) held += deltaTime;
    }
    if (shakeLeft_ > 0) shakeLeft_ = std::fmax(0.0f, shakeLeft_ - deltaTime);
    if (flipLeft_ > 0) flipLeft_ = std::fmax(0.0f, flipLeft_ - deltaTime);
    // Only while something listens: a blow fed before would be heard when it starts.
    const bool heard = Microphone::IsRecording() && !Microphone::UsesDevice();
    // The last frame of a timed blow feeds only what is left: with 0.01 s to go and a frame of
    // 0.016 s, 0.01 s of noise.
    const float blown = blowing_ ? deltaTime : std::min(deltaTime, blowLeft_);
    if (heard && blown > 0) Microphone::FeedNoise(blown, Microphone::kBlowRms);
    // The countdown runs even when nothing records, so an unheard blow passes instead of waiting
    // for a listener.
    blowLeft_ = std::fmax(0.0f, blowLeft_ - deltaTime);
    const float hummed = std::min(deltaTime, humLeft_);
    if (heard && hummed > 0) Microphone::FeedTone(humHz_, hummed, Microphone::kHumAmplitude, humTime_);
    // Advanced after feeding, so FeedTone gets the time at which this frame's piece of the hum
    // begins.
    humTime_ += static_cast<double>(hummed);
    humLeft_ = std::fmax(0.0f, humLeft_ - deltaTime);
}

}  // namespace simmer
