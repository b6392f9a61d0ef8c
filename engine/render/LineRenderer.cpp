/*
 * Holds a line's points and hands them out in world space, joining WorldPass when enabled and
 * leaving it when disabled.
 */
#include "engine/render/LineRenderer.h"

#include "engine/data/TypeBuilder.h"
#include "engine/render/WorldPass.h"

namespace simmer {

void LineRenderer::Describe(TypeBuilder<LineRenderer>& type) {
    type.Field("points", &LineRenderer::points)
        .Field("width", &LineRenderer::width)
        .Field("color", &LineRenderer::color)
        .Field("drawOrder", &LineRenderer::drawOrder)
        .FormerName("sortingOrder", "drawOrder")
        .Field("useWorldSpace", &LineRenderer::useWorldSpace);
}

// Zero or a negative count empties the line. Growing it keeps the points already set, shrinking it
// drops those at the end.
void LineRenderer::SetPositionCount(int count) { points.resize(count > 0 ? static_cast<std::size_t>(count) : 0); }

void LineRenderer::SetPosition(int index, Vec2 position) {
    if (index < 0 || index >= PositionCount()) return;
    points[static_cast<std::size_t>(index)] = position;
}

Vec2 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) return {};
    return points[static_cast<std::size_t>(index)];
}

std::vector<Vec2> LineRenderer::WorldPoints() const {
    if (useWorldSpace) return points;
    std::vector<Vec2> world;
    world.reserve(points.size());
    // Converted anew on each call, so the line follows its object when that moves, turns or
    // scales.
    for (Vec2 p : points) world.push_back(GetTransform().ToWorldPoint(p));
    return world;
}

void LineRenderer::OnEnable() { WorldPass::Register(*this); }

void LineRenderer::OnDisable() { WorldPass::Unregister(*this); }

}  // namespace simmer
