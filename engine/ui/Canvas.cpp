#include "engine/ui/Canvas.h"

#include "engine/data/TypeBuilder.h"
#include "engine/render/Camera.h"

namespace simmer {
namespace {
constexpr EnumName<Canvas::RenderMode> kRenderModes[] = {
    {"ScreenSpace", Canvas::RenderMode::ScreenSpace},
    {"CameraSpace", Canvas::RenderMode::CameraSpace},
};
}  // namespace

std::span<const EnumName<Canvas::RenderMode>> EnumNamesOf(Canvas::RenderMode) { return kRenderModes; }

void Canvas::Describe(TypeBuilder<Canvas>& type) {
    type.Field("renderMode", &Canvas::renderMode)
        .Field("worldCamera", &Canvas::worldCamera)
        .Field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace simmer
