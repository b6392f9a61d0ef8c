#include "engine/platform/VirtualPhone.h"

#include <cmath>

namespace simmer {
namespace {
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
}  // namespace

VirtualPhone::VirtualPhone() : rest_(Input::Gravity()), posture_(rest_) {}

void VirtualPhone::SetArrow(Key arrow, bool held) {
    if (int i = ArrowIndex(arrow); i >= 0) arrows_[i] = held;
}

void VirtualPhone::ReleaseArrows() {
    for (bool& held : arrows_) held = false;
}

void VirtualPhone::SetPosture(Vec3 gravity) { posture_ = gravity; }

void VirtualPhone::SetDeviceReading(Vec3 acceleration) {
    if (!hasDevice_) deviceGravity_ = acceleration;
    hasDevice_ = true;
    deviceReading_ = acceleration;
}

void VirtualPhone::Shake() { shakeLeft_ = kShakeSeconds; }

Vec3 VirtualPhone::Gravity() const {
    const bool anyArrow = arrows_[0] || arrows_[1] || arrows_[2] || arrows_[3];
    Vec3 base = hasDevice_ && !anyArrow ? deviceGravity_ : posture_;
    if (!anyArrow) return base;
    float x = base.x + (arrows_[1] ? kTiltPerKey : 0) - (arrows_[0] ? kTiltPerKey : 0);
    float y = base.y + (arrows_[2] ? kTiltPerKey : 0) - (arrows_[3] ? kTiltPerKey : 0);
    // Tipping turns the phone, so gravity stays one g: past it, x and y shrink
    // together; short of it, the rest goes to z.
    const float flat = std::sqrt(x * x + y * y);
    if (flat >= 1) return {x / flat, y / flat, 0};
    const float z = std::sqrt(1 - flat * flat);
    return {x, y, base.z > 0 ? z : -z};
}

Vec3 VirtualPhone::Acceleration() const {
    const bool anyArrow = arrows_[0] || arrows_[1] || arrows_[2] || arrows_[3];
    Vec3 a = hasDevice_ && !anyArrow ? deviceReading_ : Gravity();
    if (shakeLeft_ > 0) {
        const float t = kShakeSeconds - shakeLeft_;
        a.x += kShakeStrength * std::sin(2 * 3.14159265f * kShakeHertz * t + 1.5707963f);
    }
    return a;
}

bool VirtualPhone::Tilted() const {
    const Vec3 g = Gravity();
    return (g - rest_).Length() > 1e-3f;
}

void VirtualPhone::Update(float deltaTime) {
    if (hasDevice_) deviceGravity_ = deviceGravity_ + (deviceReading_ - deviceGravity_) * kGravityFilter;
    Input::SetGravity(Gravity());
    Input::SetAcceleration(Acceleration());
    if (shakeLeft_ > 0) shakeLeft_ = std::fmax(0.0f, shakeLeft_ - deltaTime);
}

}  // namespace simmer
