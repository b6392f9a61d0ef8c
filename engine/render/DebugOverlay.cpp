/*
 * Draws a round gauge in the top right corner whose bubble shows how far gravity has moved from
 * its resting direction. All shapes are gathered as vertices and drawn by one Geometry() call, so
 * the order of the Add calls decides what lies on top.
 */
#include "engine/render/DebugOverlay.h"

#include <cmath>

#include "engine/render/DrawDevice.h"

namespace simmer {

void DrawTiltIndicator(DrawDevice& device, const Renderer2D::TiltIndicator& tilt) {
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
    // Longer leans are cut to length 1, so the bubble's far edge stays within 52 + 16 = 68 of the
    // 70 radius.
    if (length > 1) {
        dx /= length;
        dy /= length;
    }
    const float travel = kRadius - 18;
    // dy is subtracted because gravity's y points up while the screen's y runs down.
    device.AddDisc(cx + dx * travel, cy - dy * travel, 16, ToSdl({0.95f, 0.6f, 0.2f, 1}), 24);
    device.Geometry(nullptr);
}

}  // namespace simmer
