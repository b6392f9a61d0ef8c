/*
 * Describes a canvas's fields and keeps the UI pass informed of the canvas's life, registering it
 * only while it is enabled.
 */
#include "engine/ui/Canvas.h"

#include "engine/data/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiPass.h"

namespace simmer {
namespace {
constexpr EnumName<Canvas::Space> kSpaces[] = {
    {"ScreenSpace", Canvas::Space::ScreenSpace},
    {"CameraSpace", Canvas::Space::CameraSpace},
};
}  // namespace

std::span<const EnumName<Canvas::Space>> EnumNamesOf(Canvas::Space) { return kSpaces; }

void Canvas::Describe(TypeBuilder<Canvas>& type) {
    type.Field("space", &Canvas::space)
        .Field("worldCamera", &Canvas::worldCamera)
        .Field("drawOrder", &Canvas::drawOrder)
        .FormerName("sortingOrder", "drawOrder");
}

// Creation and destruction are reported apart from enabling, because even a disabled canvas takes
// over the graphics of canvases below it.
void Canvas::OnCreate() { UiPass::CanvasesChanged(); }

void Canvas::OnEnable() { UiPass::Register(*this); }

void Canvas::OnDisable() { UiPass::Unregister(*this); }

void Canvas::OnDestroy() { UiPass::CanvasesChanged(); }

}  // namespace simmer
