/*
 * Drives the UI with simulated pointer input and checks where presses land, what they select and
 * what the controls report, then checks how rectangles and list layouts place themselves. The
 * pointer tests build a canvas, put elements at known pixels, send input through Input and run a
 * frame after each event, then read the outcome from listeners, a press-recording component and
 * EventSystem. The rectangle tests treat UiRect and the object's transform as two views of one
 * placement: a change through either must show in the other. Input and EventSystem are reached
 * through static calls, while the scene belongs to a TestRun, so each test or table case builds
 * its own run before touching them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/testing/PointerRouting.h"
#include "engine/testing/TestRun.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiPass.h"
#include "engine/ui/UiRect.h"

namespace simmer {
namespace {

using testing::PointerRouting;
using testing::TestRun;

// With both anchors on the parent's lower left corner, the offset is a plain distance from that
// corner and the size is taken as it stands. In a parent whose corner is at (100, 400), a centre
// of (30, 40) lands at (130, 440) on the screen. The origin is left at its default, which puts the
// given point in the middle of the rectangle.
UiRect* AddRect(SceneObject* o, Vec2 center, Vec2 size) {
    auto* rect = o->AddComponent<UiRect>();
    rect->anchorFrom = rect->anchorTo = {0, 0};
    rect->offset = center;
    rect->size = size;
    return rect;
}

// A canvas with UI elements placed by their centre in screen pixels.
struct Ui {
    // Members are built in the order they are declared: the run must exist before the scene it
    // hands out, and the scene before the canvas object. Reordering them would use a member before
    // it is set.
    TestRun run{PointerRouting};
    Scene& scene = run.NewScene("Ui");
    SceneObject* canvas = scene.CreateObject("Canvas");

    Ui() { canvas->AddComponent<Canvas>(); }

    // Without a parent the element goes straight under the canvas, where the centre is a screen
    // position. With one, the centre counts from the parent's lower left corner. The Image makes
    // the element a graphic that a press can hit; components added later, such as Button, rely on
    // it for that.
    SceneObject* Panel(const char* name, Vec2 center, Vec2 size, SceneObject* parent = nullptr) {
        SceneObject* o = scene.CreateObject(name, parent ? parent : canvas);
        AddRect(o, center, size);
        o->AddComponent<Image>();
        return o;
    }
    // The listener keeps a reference to the caller's counter, so the counter must stay alive as
    // long as the button can be clicked. The fixed size makes the hit area easy to work out: a
    // button at (540, 300) covers x 440 to 640 and y 240 to 360.
    Button* AddButton(const char* name, Vec2 center, int& clicks, SceneObject* parent = nullptr) {
        auto* button = Panel(name, center, {200, 120}, parent)->AddComponent<Button>();
        button->onClick.AddListener([&clicks] { ++clicks; });
        return button;
    }
    void Tap(Vec2 at) { TapFromTo(at, at); }
    // Press, move and release each get a frame of their own, so the UI sees them as separate
    // events in that order. When both points are equal no move is sent, which keeps a plain tap
    // from counting as a drag.
    void TapFromTo(Vec2 from, Vec2 to) {
        Input::PressPointer(from);
        run.Step();
        if (!(from == to)) {
            Input::MovePointer(to);
            run.Step();
        }
        Input::ReleasePointer(to);
        run.Step();
    }
};

TEST(PointerRouting, AReleaseOverTheButtonClicksItAndSelectsIt) {
    Ui ui;
    int clicks = 0;
    Button* button = ui.AddButton("Next", {540, 300}, clicks);
    ui.run.Step();

    ui.Tap({540, 300});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(EventSystem::SelectedObject(), &button->Owner());

    // The release point is far outside the button's 200 by 120 area, so the press ends without a
    // click and the count stays at 1.
    ui.TapFromTo({540, 300}, {900, 1500});  // dragged off before the release
    EXPECT_EQ(clicks, 1);
    ui.Tap({100, 1800});  // pressing nothing clears the selection
    EXPECT_EQ(EventSystem::SelectedObject(), nullptr);

    button->Click();  // from code: the same listeners
    EXPECT_EQ(clicks, 2);
}

// The selection is the control pressed last: a press on anything that does not
// take the selection itself (a plain picture, a switched-off control, a world
// target, nothing at all) clears it; a press on a control or its child graphic takes it.
TEST(PointerRouting, APressOnAnythingButAControlClearsTheSelection) {
    struct Case {
        const char* what;
        Vec2 at;
        const char* selected;  // empty: nothing is selected after the press
    };
    const Case cases[] = {
        {"the same button", {540, 300}, "Next"},
        {"the button's label", {540, 310}, "Next"},
        {"another button", {540, 700}, "Other"},
        {"a plain picture", {540, 1100}, ""},
        {"a switched-off button", {540, 1500}, ""},
        {"a world target", {150, 1800}, ""},
        {"nothing", {1000, 1800}, ""},
    };
    // A fresh Ui per case keeps the selection, counters and world target of one case from deciding
    // the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ui ui;
        int clicks = 0, others = 0, offs = 0;
        Button* next = ui.AddButton("Next", {540, 300}, clicks);
        // The button's lower left corner is (440, 240), so the label's centre is at (540, 300) and
        // it covers x 490 to 590, y 275 to 325. A tap at (540, 310) therefore hits the label, and
        // the selection must go to the button above it in the hierarchy.
        ui.Panel("Label", {100, 60}, {100, 50}, &next->Owner());
        ui.AddButton("Other", {540, 700}, others);
        ui.Panel("Picture", {540, 1100}, {200, 200});
        ui.AddButton("Off", {540, 1500}, offs)->interactable = false;
        // What the world offers a press (its colliders, in the player) is found through the finder.
        SceneObject* crate = ui.scene.CreateObject("Crate");
        // The finder runs later, during a tap, so it holds the crate pointer by value. The area
        // spans x 100 to 200 and y 1750 to 1850: (150, 1800) finds the crate, while (1000, 1800)
        // gets null, meaning no target.
        EventSystem::SetWorldTargetFinder([crate](Vec2 point) {
            return Rect{100, 1750, 100, 100}.Contains(point) ? crate : nullptr;
        });
        ui.run.Step();

        // Every case starts with Next selected. Without this the cases that expect an empty
        // selection would pass even if a press cleared nothing.
        ui.Tap({540, 300});
        ASSERT_EQ(EventSystem::SelectedObject(), &next->Owner());
        ui.Tap(c.at);
        SceneObject* selected = EventSystem::SelectedObject();
        EXPECT_EQ(selected ? selected->Name() : "", c.selected);
        // The switched-off button must not run its listener either, whichever point was tapped.
        EXPECT_EQ(offs, 0);
    }
}

TEST(PointerRouting, ThePressGoesToTheTopmostTargetHonouringCanvasGroups) {
    Ui ui;
    int below = 0, above = 0;
    ui.AddButton("Below", {540, 960}, below);
    Button* aboveButton = ui.AddButton("Above", {540, 960}, above);  // later sibling: drawn on top
    ui.run.Step();
    ui.Tap({540, 960});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);

    // A group that lets pointers through passes the press to what lies below.
    auto* group = aboveButton->Owner().AddComponent<CanvasGroup>();
    // The group sits on the upper button, so turning off its blocking takes that button out of the
    // hit search and the same tap reaches Below.
    group->blocksInput = false;
    ui.Tap({540, 960});
    EXPECT_EQ(below, 1);

    // A group that is not interactable keeps its controls from answering.
    group->blocksInput = true;
    // Blocking and answering are separate: the upper button still takes the press but does not
    // click, and because it takes it, Below gets nothing. Both counts stay as they were.
    group->interactable = false;
    ui.Tap({540, 960});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 1);

    // A transparent fader on a canvas sorted above still blocks everything under it.
    SceneObject* faderCanvas = ui.scene.CreateObject("FaderCanvas");
    faderCanvas->AddComponent<Canvas>()->drawOrder = 10;
    SceneObject* fader = ui.scene.CreateObject("Fader", faderCanvas);
    auto* faderRect = fader->AddComponent<UiRect>();
    // Anchors at opposite corners tie the fader's edges to its canvas, so it covers the tapped
    // point without being given a position.
    faderRect->anchorFrom = {0, 0};
    faderRect->anchorTo = {1, 1};
    fader->AddComponent<Image>();
    auto* faderGroup = fader->AddComponent<CanvasGroup>();
    // Zero alpha changes what is seen, not what is hit: the fader remains the target until
    // blocksInput is turned off.
    faderGroup->alpha = 0;
    // Above must be able to answer again before the next tap. Otherwise its count would stay at 1
    // because of its own group, and the check would say nothing about the fader.
    group->interactable = true;
    EXPECT_EQ(EventSystem::UiTargetAt({540, 960}), fader);
    ui.Tap({540, 960});
    EXPECT_EQ(above, 1);
    faderGroup->blocksInput = false;
    ui.Tap({540, 960});
    EXPECT_EQ(above, 2);
}

// Writes the name of its object each time a press reaches it.
class PressProbe : public Component {
public:
    // Must be set before a press can arrive, since the handler writes through it without a null
    // check. The list belongs to the test case and outlives the press.
    std::vector<std::string>* pressed = nullptr;
    void OnPointerDown(const PointerEvent&) override { pressed->push_back(Name()); }
};

// What is drawn on top is what a press hits: the press at (540, 960) lands on
// the last graphic the UI pass draws there that takes pointers, and only where
// no such graphic is drawn on the world collider below.
TEST(PointerRouting, APressHitsWhatIsDrawnOnTop) {
    // Holds references to the case's Ui and press list, so it must not outlive them. Each helper
    // adds one kind of object that the table's build functions combine.
    struct Build {
        Ui& ui;
        std::vector<std::string>& pressed;
        SceneObject* Canvas(const char* name, int drawOrder, SceneObject* parent = nullptr) {
            SceneObject* o = ui.scene.CreateObject(name, parent);
            // The qualified name is needed because inside this struct the plain name Canvas means
            // the method.
            o->AddComponent<simmer::Canvas>()->drawOrder = drawOrder;
            return o;
        }
        // The default centre puts the picture under the press when its parent is a canvas. Inside
        // another picture the centre counts from that picture's corner: (150, 150) is the middle
        // of a 300 by 300 parent, which is (540, 960) on the screen again.
        SceneObject* Picture(const char* name, SceneObject* parent, Vec2 center = {540, 960}) {
            SceneObject* o = ui.Panel(name, center, {300, 300}, parent);
            o->AddComponent<PressProbe>()->pressed = &pressed;
            return o;
        }
        // A world object under the press, found as the player finds colliders: through the finder.
        SceneObject* Crate() {
            SceneObject* o = ui.scene.CreateObject("Crate");
            o->AddComponent<PressProbe>()->pressed = &pressed;
            // The area spans x 490 to 590 and y 910 to 1010, so it contains the press point. The
            // object is captured by value because the finder is called after this method has
            // returned.
            EventSystem::SetWorldTargetFinder([o](Vec2 point) {
                return Rect{490, 910, 100, 100}.Contains(point) ? o : nullptr;
            });
            return o;
        }
    };
    struct Case {
        const char* what;
        std::function<void(Build&)> build;
        const char* hit;  // empty: nothing is pressed
    };
    const Case cases[] = {
        {"a later sibling over an earlier one",
         [](Build& b) {
             b.Picture("Earlier", b.ui.canvas);
             b.Picture("Later", b.ui.canvas);
         },
         "Later"},
        {"a child over its parent",
         [](Build& b) { b.Picture("Child", b.Picture("Parent", b.ui.canvas), {150, 150}); },
         "Child"},
        {"a canvas with a higher draw order over one later in the hierarchy",
         [](Build& b) {
             // Lowered is created last, so hierarchy order alone would put it on top. Draw order
             // decides first and leaves High as the hit.
             b.Picture("Low", b.ui.canvas);
             b.Picture("High", b.Canvas("Raised", 5));
             b.Picture("Lowered", b.Canvas("Below", -1));
         },
         "High"},
        {"canvases of equal draw order in hierarchy order",
         [](Build& b) {
             b.Picture("First", b.ui.canvas);
             b.Picture("Second", b.Canvas("Beside", 0));
         },
         "Second"},
        {"a nested canvas draws inside its root whatever its own draw order",
         [](Build& b) {
             // If the nested canvas's order of 100 counted against the whole screen, Nested would
             // win. It is compared only inside its root, so the later Sibling covers it.
             b.Picture("Nested", b.Canvas("Inner", 100, b.ui.canvas));
             b.Picture("Sibling", b.ui.canvas);
         },
         "Sibling"},
        {"a graphic that takes no pointers lets the press through",
         [](Build& b) {
             b.Picture("Under", b.ui.canvas);
             // Glass is drawn above Under, so this shows that being on top is not enough: a
             // graphic that takes no pointers is passed over.
             b.Picture("Glass", b.Canvas("Top", 5))->GetComponent<Image>()->pointerTarget = false;
         },
         "Under"},
        {"a switched-off canvas hides its graphics from presses",
         [](Build& b) {
             b.Picture("Shown", b.ui.canvas);
             SceneObject* off = b.Canvas("Off", 5);
             b.Picture("Hidden", off);
             off->GetComponent<simmer::Canvas>()->SetEnabled(false);
         },
         "Shown"},
        {"UI over a world collider",
         [](Build& b) {
             b.Crate();
             b.Picture("Cover", b.ui.canvas);
         },
         "Cover"},
        {"a world collider where no UI takes the press",
         [](Build& b) {
             b.Crate();
             b.Picture("Glass", b.ui.canvas)->GetComponent<Image>()->pointerTarget = false;
         },
         "Crate"},
        {"nothing", [](Build&) {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ui ui;
        std::vector<std::string> pressed;
        Build build{ui, pressed};
        c.build(build);
        ui.run.Step();

        // The topmost pointer target as the UI pass draws them.
        std::string drawnOnTop;
        // The list runs from back to front and each match overwrites the one before, so the name
        // left at the end is the topmost. It stays empty when nothing matches. The rectangle is
        // used without a null check because these graphics all come from Panel, which adds one.
        for (const Graphic* g : UiPass::InDrawOrder()) {
            if (g->pointerTarget && g->GetComponent<UiRect>()->ContainsScreenPoint({540, 960})) {
                drawnOnTop = g->Name();
            }
        }
        // This looks at UI targets alone. In the case where the crate is hit, both sides are empty
        // here, and the crate shows up only in the tap below.
        SceneObject* target = EventSystem::UiTargetAt({540, 960});
        EXPECT_EQ(target ? target->Name() : "", drawnOnTop);

        ui.Tap({540, 960});
        // Comparing the whole list also catches a press delivered twice or to more than one
        // object. In the child case the parent has a probe too, yet the list must hold just Child.
        // An empty expected name stands for an empty list.
        EXPECT_EQ(pressed, c.hit[0] ? std::vector<std::string>{c.hit} : std::vector<std::string>{});
    }
}

TEST(PointerRouting, APressOnAChildGraphicReachesTheControlAboveIt) {
    Ui ui;
    int clicks = 0;
    Button* button = ui.AddButton("Next", {540, 300}, clicks);
    SceneObject* label = ui.Panel("Label", {100, 60}, {100, 50}, &button->Owner());  // centred in the button
    ui.run.Step();
    // The label is the target although it has no press handler of its own; the click has to travel
    // up to the button.
    EXPECT_EQ(EventSystem::UiTargetAt({540, 300}), label);
    ui.Tap({540, 300});
    EXPECT_EQ(clicks, 1);
}

TEST(PointerRouting, SlidersFollowTheDragAndTogglesFlip) {
    Ui ui;
    auto* slider = ui.Panel("Slider", {540, 960}, {800, 100})->AddComponent<Slider>();
    slider->minValue = 0;
    slider->maxValue = 8;
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    auto* toggle = ui.Panel("Toggle", {540, 400}, {120, 120})->AddComponent<Toggle>();
    ui.run.Step();

    // The track is 800 wide around x = 540, so it starts at 140. Pressing 200 in gives 200 / 800
    // of the range 0 to 8, which is 2; dragging to 600 in gives 6. The release at the same place
    // adds no third value.
    ui.TapFromTo({140 + 200, 960}, {140 + 600, 960});  // a quarter, then three quarters
    EXPECT_EQ(values, (std::vector<float>{2, 6}));
    // Turned on after the drag, so from here values are rounded as well as clamped: 100 becomes
    // the maximum 8, and 3.4 becomes 3.
    slider->wholeNumbers = true;
    slider->SetValue(100);  // clamped
    EXPECT_EQ(slider->Value(), 8);
    slider->SetValue(3.4f);
    EXPECT_EQ(slider->Value(), 3);

    ui.Tap({540, 400});
    EXPECT_TRUE(toggle->IsOn());
    ui.Tap({540, 400});
    EXPECT_FALSE(toggle->IsOn());
}

TEST(PointerRouting, ASliderHandleSitsAtTheValueAndPressingItMovesNothing) {
    Ui ui;
    SceneObject* track = ui.Panel("Track", {540, 960}, {800, 100});
    auto* slider = track->AddComponent<Slider>();
    SceneObject* handle = ui.scene.CreateObject("Handle", track);
    auto* handleRect = handle->AddComponent<UiRect>();
    handleRect->size = {100, 100};
    handle->AddComponent<Image>();
    // The slider moves this rectangle to match its value. As the handle is also a child graphic, a
    // press on it reaches the slider on the track above it.
    slider->handleRect = handleRect;
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    ui.run.Step();
    // The starting value 0 puts the handle's centre on the track's left edge, 540 - 400 = 140. A
    // value of 0.75 puts it 600 further on, at 740.
    EXPECT_NEAR(handleRect->ScreenRect().Center().x, 140, 0.5f);
    slider->SetValue(0.75f);
    ui.run.Step();
    EXPECT_NEAR(handleRect->ScreenRect().Center().x, 740, 0.5f);
    // Pressed on the handle and dragged along: the value follows from where it was.
    ui.TapFromTo({740, 960}, {340, 960});
    // The first entry comes from SetValue, the second from the drag: (340 - 140) / 800 = 0.25. The
    // press on the handle at 740 must add nothing between them.
    EXPECT_EQ(values, (std::vector<float>{0.75f, 0.25f}));
    EXPECT_NEAR(handleRect->ScreenRect().Center().x, 340, 0.5f);
}

TEST(UiRect, PlacesItselfByAnchorsOriginAndOffset) {
    struct Case {
        const char* what;
        // The anchors pick a box inside the parent, the size is added to that box's extent, and
        // the origin is the point of the rectangle that the offset moves. For the top right case
        // the anchor point is (500, 600), the offset makes it (490, 590), and with the origin at
        // the upper right the lower left corner is (390, 540). Stretched with a margin, the width
        // is 400 - 20 = 380.
        Vec2 anchorFrom, anchorTo, origin, anchored, size;
        Rect expected;
    };
    // Inside a parent covering (100, 200) to (500, 600).
    const std::vector<Case> cases = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {250, 375, 100, 50}},
        {"bottom left, origin at its corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {110, 220, 100, 50}},
        {"top right, origin top right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {390, 540, 100, 50}},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {110, 220, 380, 360}},
        {"stretched across, fixed height at the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {100, 520, 400, 80}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestRun run{PointerRouting};
        Scene& scene = run.NewScene();
        SceneObject* parent = scene.CreateObject("Parent");
        AddRect(parent, {300, 400}, {400, 400});
        SceneObject* child = scene.CreateObject("Child", parent);
        auto* rect = child->AddComponent<UiRect>();
        rect->anchorFrom = c.anchorFrom;
        rect->anchorTo = c.anchorTo;
        rect->origin = c.origin;
        rect->offset = c.anchored;
        rect->size = c.size;
        // No frame runs between setting the fields and this read, so the rectangle has to follow
        // from their current values.
        EXPECT_EQ(rect->ScreenRect(), c.expected);
    }
}

TEST(UiRect, IsTheLayoutOfItsTransform) {
    // A child of a panel covering (100, 200) to (500, 600) at scale 2 about its centre:
    // on the screen the panel spans (-100, 0) to (700, 800).
    struct Case {
        const char* what;
        Vec2 anchor, origin, anchored;
        // The anchor is taken on the panel's scaled screen area, but the offset is added unscaled:
        // for the lower left case (-100, 0) + (10, 20) = (-90, 20).
        Vec2 originOnScreen;
    };
    const std::vector<Case> cases = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 400}},
        {"lower left corner", {0, 0}, {0, 0}, {10, 20}, {-90, 20}},
        {"upper right, origin at its top", {1, 1}, {0.5f, 1}, {-50, -10}, {650, 790}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestRun run{PointerRouting};
        Scene& scene = run.NewScene();
        SceneObject* panel = scene.CreateObject("Panel");
        AddRect(panel, {300, 400}, {400, 400});
        panel->transform.SetLocalScale({2, 2});
        SceneObject* item = scene.CreateObject("Item", panel);
        SceneObject* badge = scene.CreateObject("Badge", item);  // not laid out: follows the item's transform
        badge->transform.SetLocalPosition({10, 0});
        // Being laid out comes from the UiRect: the same transform answers false here and true
        // once the component is added.
        EXPECT_FALSE(item->transform.IsLaidOut());
        auto* rect = item->AddComponent<UiRect>();
        rect->anchorFrom = rect->anchorTo = c.anchor;
        rect->origin = c.origin;
        rect->offset = c.anchored;
        rect->size = {100, 60};
        item->transform.SetLocalScale({1.5f, 1});
        Transform& t = item->transform;
        ASSERT_TRUE(t.IsLaidOut());
        EXPECT_FALSE(badge->transform.IsLaidOut());

        // Read: the origin on the screen, the anchored position, its own scale only.
        EXPECT_EQ(t.Position(), c.originOnScreen);
        EXPECT_EQ(t.LocalPosition(), c.anchored);
        EXPECT_EQ(t.WorldScale(), Vec2(1.5f, 1));
        EXPECT_EQ(t.LaidOutRect(), rect->ScreenRect());
        EXPECT_EQ(t.ToWorldPoint({0, 0}), c.originOnScreen);
        // The badge is placed through the item's own scale of 1.5, so its local 10 becomes 15. The
        // panel's scale of 2 does not reach it.
        EXPECT_EQ(badge->transform.Position(), c.originOnScreen + Vec2(15, 0));
        // Scaled about the origin: -50 * 1.5 = -75 across and 30 * 1 = 30 up. Converting back must
        // return the starting point.
        const Vec2 corner = t.ToWorldPoint({-50, 30});
        EXPECT_EQ(corner, c.originOnScreen + Vec2(-75, 30));
        EXPECT_EQ(t.ToLocalPoint(corner), Vec2(-50, 30));

        // Moved through the transform, the rectangle follows one for one and the change is seen.
        for (SceneObject* o : {panel, item, badge}) o->transform.changed = false;
        // Taken after the changed flags were cleared, since building the scene may have set them.
        // From here a set flag can come only from the move below.
        const Rect before = rect->ScreenRect();
        t.SetPosition(c.originOnScreen + Vec2(40, -30));
        EXPECT_EQ(rect->offset, c.anchored + Vec2(40, -30));
        EXPECT_EQ(t.Position(), c.originOnScreen + Vec2(40, -30));
        EXPECT_EQ(rect->ScreenRect(), (Rect{before.x + 40, before.y - 30, before.width, before.height}));
        EXPECT_TRUE(t.changed);
        // A move is passed down to children and not up: the badge counts as changed, the panel
        // does not.
        EXPECT_TRUE(badge->transform.changed);
        EXPECT_FALSE(panel->transform.changed);
        // The local position of a laid-out transform is the rectangle's offset itself, so this
        // replaces the offset instead of adding to it.
        t.SetLocalPosition({7, 8});
        EXPECT_EQ(rect->offset, Vec2(7, 8));

        // Moving the panel moves the item with it.
        panel->GetComponent<UiRect>()->offset += Vec2(5, 5);
        // Position minus offset is the anchor point on the screen, so the earlier moves of the
        // item cancel out and the panel's shift of (5, 5) remains. For the centred case that is
        // (305, 405).
        EXPECT_EQ(t.Position() - rect->offset, c.originOnScreen - c.anchored + Vec2(5, 5));

        // Without its rectangle the transform places the object by its own values again.
        Destroy(rect);
        // The removal is checked after a frame has run. From here rect must not be used.
        run.Step();
        EXPECT_FALSE(t.IsLaidOut());
        EXPECT_EQ(t.LaidOutRect(), Rect{});
        t.SetLocalPosition({1, 2});
        // The local position now goes through the panel's scale again: with the panel at (305,
        // 405) and scale 2, (1, 2) ends up at (307, 409).
        EXPECT_EQ(t.Position(), panel->transform.ToWorldPoint({1, 2}));
    }
}

TEST(UiRect, ReparentingKeepsTheScreenPointWhenAskedAndTheAnchoredPositionOtherwise) {
    TestRun run{PointerRouting};
    Scene& scene = run.NewScene();
    SceneObject* left = scene.CreateObject("Left");
    AddRect(left, {200, 500}, {200, 200});
    SceneObject* right = scene.CreateObject("Right");
    AddRect(right, {800, 900}, {200, 200});
    SceneObject* item = scene.CreateObject("Item", left);
    UiRect* rect = AddRect(item, {30, 40}, {50, 50});  // from the parent's lower left corner
    EXPECT_EQ(item->transform.Position(), Vec2(130, 440));

    // Keeping the screen point means rewriting the offset against the new parent's corner at (700,
    // 800): 130 - 700 = -570 and 440 - 800 = -360.
    item->SetParent(right, true);
    EXPECT_EQ(item->transform.Position(), Vec2(130, 440));
    EXPECT_EQ(rect->offset, Vec2(-570, -360));
    // Without keeping it, the offset is left alone and the item jumps: from Left's corner at (100,
    // 400) it lands at (-470, 40).
    item->SetParent(left, false);
    EXPECT_EQ(rect->offset, Vec2(-570, -360));
    EXPECT_EQ(item->transform.Position(), Vec2(-470, 40));
}

TEST(LayoutGroup, StacksActiveChildrenInSiblingOrder) {
    TestRun run{PointerRouting};
    Scene& scene = run.NewScene();
    SceneObject* list = scene.CreateObject("List");
    AddRect(list, {540, 960}, {600, 1000});
    auto* layout = list->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 10;
    layout->paddingTop = 20;
    std::vector<UiRect*> items;
    for (const char* name : {"A", "B", "Hidden", "Free", "C"}) {
        SceneObject* o = scene.CreateObject(name, list);
        // The vector keeps creation order, so items[4] is C and items[3] is Free even after the
        // siblings are reordered.
        items.push_back(AddRect(o, {0, 0}, {500, 100}));
    }
    scene.Find("List/Hidden")->SetActive(false);
    scene.Find("List/Free")->AddComponent<LayoutElement>()->ignoreLayout = true;
    scene.Find("List/C")->MoveToStart();
    run.Step();
    // C first, then A and B; the top of the list is at y = 1460.
    EXPECT_EQ(items[4]->ScreenRect(), (Rect{290, 1340, 500, 100}));
    // C's top is 1460 - 20 = 1440, so it starts at 1340. A follows below the spacing at 1340 - 10
    // - 100 = 1230, and B at 1120. Hidden and Free take no room, and Free keeps its own offset.
    EXPECT_EQ(items[0]->ScreenRect(), (Rect{290, 1230, 500, 100}));
    EXPECT_EQ(items[1]->ScreenRect(), (Rect{290, 1120, 500, 100}));
    EXPECT_EQ(items[3]->offset, Vec2(0, 0));

    // Only the children the layout moves count as changed.
    for (UiRect* item : items) item->GetTransform().changed = false;
    // The layout runs again with nothing to move, and must not mark the children as changed just
    // by placing them where they already are.
    run.Step();
    for (UiRect* item : items) EXPECT_FALSE(item->GetTransform().changed) << item->Name();
    scene.Find("List/A")->SetActive(false);
    run.Step();
    // C is above the gap and stays put; B moves up from 1120 into A's old place at 1230, so only B
    // is marked.
    EXPECT_FALSE(items[4]->GetTransform().changed);
    EXPECT_TRUE(items[1]->GetTransform().changed);
    EXPECT_EQ(items[1]->ScreenRect(), (Rect{290, 1230, 500, 100}));
}

}  // namespace
}  // namespace simmer
