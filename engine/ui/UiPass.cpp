/*
 * Gathers the registered canvases, graphics and selectables in three draw lists and groups them
 * into layers, one for each registered canvas that sits under no other. Registering and
 * unregistering touch only the lists; the layers are brought up to date at the next read, through
 * `Sorted`. Drawing, the draw-order listing and the topmost search all read the layers that way,
 * so they agree on what lies above what. The state is held in one run-local `ui`.
 */
#include "engine/ui/UiPass.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/RunLocal.h"
#include "engine/core/SceneObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/Painter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasParticles.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace simmer {
namespace {

// Stored with a graphic when it registers, and it decides the cast in `DrawLayer`. A
// `kOtherGraphic` keeps its place in the layer, so searches find it, but nothing is painted for
// it.
enum Kind { kImage, kText, kParticles, kOtherGraphic };

// The object whose canvas draws `object`: the topmost one, itself included, with a
// canvas on it, enabled or not (a canvas inside another draws as part of it).
const SceneObject* CanvasRootOf(const SceneObject& object) {
    const SceneObject* root = nullptr;
    // The walk goes on past the first canvas it meets, so the last one found, the highest, wins.
    // Null means no canvas at or above the object.
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        if (o->GetComponent<Canvas>()) root = o;
    }
    return root;
}

// Two root canvases on one object get a layer each, both holding the same graphics and
// selectables.
struct Layer {
    Canvas* canvas = nullptr;
    std::vector<DrawList::Item> graphics;
    std::vector<Selectable*> selectables;
};

struct Ui {
    DrawList canvases;
    DrawList graphics;
    DrawList selectables;
    // Worked out again when one of the lists was sorted again.
    std::uint64_t versions[3] = {0, 0, 0};
    std::vector<Layer> layers;
    // Points into `layers`, so it is good only until the next `Refresh` and is filled anew by each
    // call of `Sorted`.
    std::vector<Layer*> sorted;
    std::unordered_map<const Graphic*, Color> tints;

    void Refresh() {
        // The lists are put in order before their versions are read, as ordering them may itself
        // give a new version.
        const auto& canvasItems = canvases.Ordered();
        const auto& graphicItems = graphics.Ordered();
        const auto& selectableItems = selectables.Ordered();
        const std::uint64_t now[3] = {canvases.Version(), graphics.Version(), selectables.Version()};
        if (std::equal(std::begin(now), std::end(now), std::begin(versions))) return;
        std::copy(std::begin(now), std::end(now), std::begin(versions));

        layers.clear();
        std::unordered_map<const SceneObject*, std::vector<std::size_t>> layersOf;
        for (const DrawList::Item& item : canvasItems) {
            auto* canvas = static_cast<Canvas*>(item.component);
            // A nested canvas gets no layer; its graphics land in the layer of its root.
            if (CanvasRootOf(canvas->Owner()) != &canvas->Owner()) continue;
            // Indices rather than pointers, because `layers` is still growing and may move its
            // elements.
            layersOf[&canvas->Owner()].push_back(layers.size());
            layers.push_back({canvas, {}, {}});
        }
        for (const DrawList::Item& item : graphicItems) {
            const SceneObject* root = CanvasRootOf(item.component->Owner());
            // A graphic is left out when it has no canvas above it, or when its root canvas is not
            // registered. A disabled outer canvas thus hides the graphics of an enabled canvas
            // inside it.
            if (auto it = layersOf.find(root); root && it != layersOf.end()) {
                for (std::size_t layer : it->second) layers[layer].graphics.push_back(item);
            }
        }
        for (const DrawList::Item& item : selectableItems) {
            const SceneObject* root = CanvasRootOf(item.component->Owner());
            if (auto it = layersOf.find(root); root && it != layersOf.end()) {
                for (std::size_t layer : it->second) {
                    layers[layer].selectables.push_back(static_cast<Selectable*>(item.component));
                }
            }
        }
    }

    const std::vector<Layer*>& Sorted() {
        Refresh();
        sorted.clear();
        for (Layer& layer : layers) sorted.push_back(&layer);
        // Sorted on every call, since `drawOrder` can change without a new list version. Stable,
        // so canvases with orders 1, 0, 1 come out as second, first, third.
        std::stable_sort(sorted.begin(), sorted.end(), [](const Layer* a, const Layer* b) {
            return a->canvas->drawOrder < b->canvas->drawOrder;
        });
        return sorted;
    }
};
RunLocal<Ui> ui;

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Only filled images are cut: a horizontal fill of 0.25 gives a `FromLeft` cut of 0.25. Other
// types, and a method outside the enum, get the default cut.
PictureCut CutOf(const Image& image) {
    if (image.type != Image::Type::Filled) return {};
    switch (image.fillMethod) {
        case Image::FillMethod::Horizontal: return {PictureCut::Kind::FromLeft, image.fill};
        case Image::FillMethod::Vertical: return {PictureCut::Kind::FromBottom, image.fill};
        case Image::FillMethod::Clockwise: return {PictureCut::Kind::Radial, image.fill};
    }
    return {};
}

TextStyle StyleOf(const Text& text) {
    TextStyle style;
    style.fontSize = text.fontSize;
    style.bold = text.bold;
    style.shrinkToFit = text.shrinkToFit;
    // The left alignments set only the vertical place and leave `centred` at its default.
    switch (text.alignment) {
        case Text::Alignment::TopLeft: style.vertical = TextStyle::Vertical::Top; break;
        case Text::Alignment::TopCenter:
            style.centred = true;
            style.vertical = TextStyle::Vertical::Top;
            break;
        case Text::Alignment::CenterLeft: style.vertical = TextStyle::Vertical::Middle; break;
        case Text::Alignment::Center:
            style.centred = true;
            style.vertical = TextStyle::Vertical::Middle;
            break;
        case Text::Alignment::BottomCenter:
            style.centred = true;
            style.vertical = TextStyle::Vertical::Bottom;
            break;
    }
    return style;
}

// `tints` is scratch space lent by the caller and emptied for each layer, so a selectable tints
// nothing in another canvas's layer.
void DrawLayer(Painter& painter, const Layer& layer, std::unordered_map<const Graphic*, Color>& tints) {
    tints.clear();
    for (Selectable* selectable : layer.selectables) {
        // When several selectables target one graphic, the last in the layer's order sets its
        // tint.
        if (const Graphic* target = selectable->targetGraphic.Get()) tints[target] = selectable->CurrentTint();
    }
    for (const DrawList::Item& item : layer.graphics) {
        const auto* graphic = static_cast<const Graphic*>(item.component);
        const auto* rect = graphic->Owner().GetComponent<UiRect>();
        // The rectangle is required of every kind, particles included, though only images and text
        // are placed by it.
        if (!rect) continue;
        Color color = graphic->EffectiveColor();
        // The tint multiplies alpha as well: 0.5 under a tint of 0.5 is drawn at 0.25, and a tint
        // of alpha 0 skips the graphic altogether.
        if (auto it = tints.find(graphic); it != tints.end()) color = Multiply(color, it->second);
        if (color.a <= 0) continue;
        if (item.kind == kImage) {
            const auto& image = static_cast<const Image&>(*graphic);
            // Turned about its origin, as its collider is.
            const Transform& transform = rect->GetTransform();
            const Turn turn{transform.Rotation(), transform.Position()};
            if (image.type == Image::Type::Sliced) {
                const Vec2 border = image.sliceBorder;
                // The border holds one width per axis, used on both opposite sides: (8, 4) is
                // passed as 8, 4, 8, 4.
                painter.DrawSliced(image.sprite, rect->ScreenRect(), color, {border.x, border.y, border.x, border.y},
                                   turn);
            } else {
                painter.DrawPicture(image.sprite, rect->ScreenRect(), color, CutOf(image), image.preserveAspect, turn);
            }
        } else if (item.kind == kText) {
            const auto& text = static_cast<const Text&>(*graphic);
            painter.DrawText(text.text, StyleOf(text), rect->ScreenRect(), color);
        } else if (item.kind == kParticles) {
            if (const ParticleEffect* effect = static_cast<const CanvasParticles&>(*graphic).Effect()) {
                painter.DrawParticles(*effect, color);
            }
        }
    }
}

}  // namespace

void UiPass::Register(Canvas& canvas) { ui->canvases.Add(canvas); }

void UiPass::Register(Graphic& graphic) {
    // The kind is settled once here, so drawing needs no dynamic cast. `DrawLayer` casts
    // statically on the strength of it.
    int kind = kOtherGraphic;
    if (dynamic_cast<Image*>(&graphic))
        kind = kImage;
    else if (dynamic_cast<Text*>(&graphic))
        kind = kText;
    else if (dynamic_cast<CanvasParticles*>(&graphic))
        kind = kParticles;
    ui->graphics.Add(graphic, kind);
}

// Roots count disabled canvases too, which are in no list, so their coming or going has to be
// signalled through the canvas list.
void UiPass::CanvasesChanged() { ui->canvases.Touch(); }

void UiPass::Register(Selectable& selectable) { ui->selectables.Add(selectable); }

// The caller gives only a `Component`, so it is removed from all three lists, including those that
// never held it.
void UiPass::Unregister(Component& component) {
    Ui& state = *ui;
    state.canvases.Remove(component);
    state.graphics.Remove(component);
    state.selectables.Remove(component);
}

std::vector<const Graphic*> UiPass::InDrawOrder() {
    std::vector<const Graphic*> order;
    for (const Layer* layer : ui->Sorted()) {
        for (const DrawList::Item& item : layer->graphics) order.push_back(static_cast<const Graphic*>(item.component));
    }
    return order;
}

// Walks layers and graphics in the reverse of drawing order. `accepts` runs while iterators into
// the sorted list are held, and a nested call that reads the layers would clear and refill that
// list.
Graphic* UiPass::TopmostWhere(const std::function<bool(const Graphic&)>& accepts) {
    const std::vector<Layer*>& layers = ui->Sorted();
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        const std::vector<DrawList::Item>& graphics = (*layer)->graphics;
        for (auto item = graphics.rbegin(); item != graphics.rend(); ++item) {
            auto* graphic = static_cast<Graphic*>(item->component);
            if (accepts(*graphic)) return graphic;
        }
    }
    return nullptr;
}

void UiPass::Draw(Painter& painter) {
    Ui& state = *ui;
    for (const Layer* layer : state.Sorted()) DrawLayer(painter, *layer, state.tints);
}

}  // namespace simmer
