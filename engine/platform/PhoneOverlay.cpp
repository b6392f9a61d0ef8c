#include "engine/platform/PhoneOverlay.h"

#include <cmath>

#include "engine/platform/VirtualPhone.h"
#include "engine/render/DrawDevice.h"
#include "engine/render/Painter.h"

namespace simmer {
namespace {
constexpr float kTurn = 6.2831853f;

// What the overlay shows of the phone in one frame.
struct Motion {
    bool shown = false;
    Vec3 gravity{0, -1, 0};
    Vec3 rest{0, -1, 0};
    float shake = 0;  // share of a running shake played, 0 when none
    float flip = 0;   // share of a running flip played, 0 when none
};

// A phone seen from the front, at (cx, cy) in screen pixels (y down): shaken, it swings
// side to side with motion marks; flipped, it turns about its width, its back dark.
void DrawMotion(DrawDevice& device, float cx, float cy, const Motion& tilt) {
    constexpr float kHalfWidth = 26;
    constexpr float kHalfHeight = 44;
    const float swing = 22 * std::sin(kTurn * tilt.shake);
    const float turn = std::cos(kTurn * tilt.flip);
    const float x = cx + swing;
    const float h = kHalfHeight * std::fmax(0.12f, std::fabs(turn));
    const SDL_Color outline = ToSdl({1, 1, 1, 0.9f});
    const SDL_Color face = turn >= 0 ? ToSdl({0.25f, 0.2f, 0.17f, 0.9f}) : ToSdl({0.95f, 0.6f, 0.2f, 1});
    device.AddQuad({x - kHalfWidth - 4, cy - h - 4}, {x + kHalfWidth + 4, cy - h - 4}, {x + kHalfWidth + 4, cy + h + 4},
                   {x - kHalfWidth - 4, cy + h + 4}, outline);
    device.AddQuad({x - kHalfWidth, cy - h}, {x + kHalfWidth, cy - h}, {x + kHalfWidth, cy + h},
                   {x - kHalfWidth, cy + h}, face);
    if (tilt.shake <= 0) return;
    // Motion marks on the side the phone swings away from.
    const float side = swing >= 0 ? -1.0f : 1.0f;
    for (int i = -1; i <= 1; ++i) {
        const float mx = x + side * (kHalfWidth + 14);
        const float my = cy + static_cast<float>(i) * 22;
        device.AddQuad({mx - 3, my - 9}, {mx + 3, my - 9}, {mx + 3, my + 9}, {mx - 3, my + 9}, outline);
    }
}

void DrawLevel(DrawDevice& device, const Motion& tilt) {
    if (!tilt.shown) return;
    constexpr float kRadius = 70;
    constexpr float kMargin = 24;
    const float cx = device.width - kMargin - kRadius;
    const float cy = kMargin + kRadius;
    device.AddDisc(cx, cy, kRadius + 4, ToSdl({1, 1, 1, 0.85f}), 40);
    device.AddDisc(cx, cy, kRadius, ToSdl({0.25f, 0.2f, 0.17f, 0.85f}), 40);
    const SDL_Color cross = ToSdl({1, 1, 1, 0.35f});
    device.AddQuad({cx - kRadius, cy - 1.5f}, {cx + kRadius, cy - 1.5f}, {cx + kRadius, cy + 1.5f},
                   {cx - kRadius, cy + 1.5f}, cross);
    device.AddQuad({cx - 1.5f, cy - kRadius}, {cx + 1.5f, cy - kRadius}, {cx + 1.5f, cy + kRadius},
                   {cx - 1.5f, cy + kRadius}, cross);
    // The bubble leans the way the phone is tipped from its resting posture.
    float dx = tilt.gravity.x - tilt.rest.x;
    float dy = tilt.gravity.y - tilt.rest.y;
    const float length = std::hypot(dx, dy);
    if (length > 1) {
        dx /= length;
        dy /= length;
    }
    const float travel = kRadius - 18;
    device.AddDisc(cx + dx * travel, cy - dy * travel, 16, ToSdl({0.95f, 0.6f, 0.2f, 1}), 24);
    if (tilt.shake > 0 || tilt.flip > 0) DrawMotion(device, cx - kRadius - kMargin - 40, cy, tilt);
    device.Geometry(nullptr);
}
}  // namespace

Renderer2D::DrawPass PhoneOverlay(const VirtualPhone& phone) {
    return [&phone](Painter& painter) {
        DrawLevel(painter.Device(), {phone.Tilted() || phone.Shaking(), phone.Gravity(), phone.Rest(),
                                     phone.ShakeShare(), phone.FlipShare()});
    };
}

}  // namespace simmer
