/*
 * Turns each announced swipe into a straight line in the world. While enabled it is subscribed to
 * the class-wide swipe notification; RenderSwipe places both screen points through the primary
 * camera, hands them to the line renderer and schedules ClearLineRender.
 */
#include "game/input/SwipeRenderer.h"

#include "engine/data/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "game/input/SwipeDetector.h"

namespace simmer {

void SwipeRenderer::Describe(TypeBuilder<SwipeRenderer>& type) {
    type.Field("clearDelayTime", &SwipeRenderer::clearDelayTime).Field("zOffset", &SwipeRenderer::zOffset);
}

void SwipeRenderer::OnCreate() { lineRenderer = GetComponent<LineRenderer>(); }

void SwipeRenderer::OnEnable() { SwipeDetector::OnSwipe().Subscribe(this, &SwipeRenderer::RenderSwipe); }

void SwipeRenderer::OnDisable() { SwipeDetector::OnSwipe().Unsubscribe(this, &SwipeRenderer::RenderSwipe); }

// The direction is not looked at, so a swipe announced as None draws its line too. With no line
// renderer or no primary camera nothing is drawn and no clear is scheduled.
void SwipeRenderer::RenderSwipe(SwipeData swipeData) {
    LineRenderer* line = lineRenderer.Get();
    Camera* camera = Camera::Primary();
    if (!line || !camera) return;
    const Vec3 start = camera->ScreenToWorld(Vec3{swipeData.StartPosition.x, swipeData.StartPosition.y, zOffset});
    const Vec3 end = camera->ScreenToWorld(Vec3{swipeData.EndPosition.x, swipeData.EndPosition.y, zOffset});
    line->SetPositionCount(2);
    line->SetPosition(0, start);
    line->SetPosition(1, end);
    // Earlier clears stay scheduled: a quick second swipe may lose its line early.
    CallLater(clearDelayTime, &SwipeRenderer::ClearLineRender);
}

void SwipeRenderer::ClearLineRender() {
    LineRenderer* line = lineRenderer.Get();
    if (!line) return;
    // Both points fall on the same spot, which leaves a line of no length.
    line->SetPositionCount(2);
    line->SetPosition(0, Vec2{0, 0});
    line->SetPosition(1, Vec2{0, 0});
}

}  // namespace simmer
