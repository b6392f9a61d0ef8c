#pragma once

#include <functional>
#include <vector>

namespace simmer {

class Canvas;
class Component;
class Graphic;
class Painter;
class Selectable;

// The UI's draw pass: every canvas that is not inside another one, by sorting
// order (equal orders in hierarchy order), draws the graphics of its subtree
// in hierarchy order, each tinted by the selectable of that canvas that
// targets it. Canvases, graphics and selectables join as they are enabled and
// leave as they are disabled.
class UiPass {
public:
    static void Register(Canvas& canvas);
    static void Register(Graphic& graphic);
    static void Register(Selectable& selectable);
    static void Unregister(Component& component);
    // A canvas came or went without being enabled or disabled: which canvas draws what is worked out again.
    static void CanvasesChanged();

    // What a frame draws, bottom first (a graphic twice when two canvases share its root).
    static std::vector<const Graphic*> InDrawOrder();
    // The graphic drawn on top of all those that `accepts`, found from the top down; null when none.
    static Graphic* TopmostWhere(const std::function<bool(const Graphic&)>& accepts);

    static void Draw(Painter& painter);
};

}  // namespace simmer
