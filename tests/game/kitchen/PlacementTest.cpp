#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation/AnimationController.h"
#include "engine/animation/Animator.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/ui/EventSystem.h"
#include "game/framework/PoolManager.h"
#include "game/kitchen/Draggable.h"
#include "game/kitchen/DropArea.h"
#include "tests/game/HudFixture.h"

// A UI object is placed by its rectangle under an anchored, scaled panel; the
// hit test, an animated position, a pool copy handed out again and a drop
// area must all find it at the same screen point, because they all read (or
// move) its transform.
namespace simmer {
namespace {

using hud_test::LoadController;
using hud_test::UiObject;

struct Case {
    const char* name;
    float panelScale = 1;
    Vec2 anchorFrom{0.5f, 0.5f};
    Vec2 anchorTo{0.5f, 0.5f};
    Vec2 origin{0.5f, 0.5f};
    Vec2 offset{};
    Vec2 size{120, 120};
    float itemScale = 1;
    // Worked out by hand from the numbers above and the panel below.
    Vec2 originOnScreen;
    Rect onScreen;
};

// The panel: anchored at the screen's lower left corner, its own origin there,
// at (100, 200) and 400 x 600 before its scale, which grows it from that corner.
const Case kCases[] = {
    {.name = "centred", .originOnScreen = {300, 500}, .onScreen = {240, 440, 120, 120}},
    {.name = "upper right corner of a doubled panel",
     .panelScale = 2,
     .anchorFrom = {1, 1},
     .anchorTo = {1, 1},
     .origin = {0, 0},
     .offset = {-150, -150},
     .originOnScreen = {750, 1250},
     .onScreen = {750, 1250, 120, 120}},
    {.name = "origin low right in a halved panel",
     .panelScale = 0.5f,
     .anchorFrom = {0, 1},
     .anchorTo = {0, 1},
     .origin = {1, 0},
     .offset = {40, -60},
     .originOnScreen = {140, 440},
     .onScreen = {20, 440, 120, 120}},
    {.name = "stretched along the bottom",
     .panelScale = 1.5f,
     .anchorFrom = {0, 0},
     .anchorTo = {1, 0},
     .origin = {0.5f, 0},
     .offset = {0, 30},
     .size = {-200, 100},
     .originOnScreen = {400, 230},
     .onScreen = {200, 230, 400, 100}},
    {.name = "scaled itself, off-centre origin",
     .anchorFrom = {0, 0},
     .anchorTo = {0, 0},
     .origin = {0.25f, 0.75f},
     .offset = {200, 300},
     .size = {120, 80},
     .itemScale = 1.5f,
     .originOnScreen = {300, 500},
     .onScreen = {255, 410, 180, 120}},
};

// Where every way of placing starts the item instead: away from its place.
constexpr Vec2 kElsewhere{250, 150};

void Near(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

bool Contains(const std::vector<Collider2D*>& hits, const Collider2D* collider) {
    return std::find(hits.begin(), hits.end(), collider) != hits.end();
}

// Makes `o` the case's item: its rectangle (at `offset`), a picture that takes
// pointers, a collider of its rectangle's size and a drag handle.
void MakeItem(SceneObject& o, const Case& c, Vec2 offset) {
    auto* rect = o.GetComponent<UiRect>();
    if (!rect) rect = o.AddComponent<UiRect>();
    rect->anchorFrom = c.anchorFrom;
    rect->anchorTo = c.anchorTo;
    rect->origin = c.origin;
    rect->offset = offset;
    rect->size = c.size;
    o.transform.SetLocalScale({c.itemScale, c.itemScale});
    o.AddComponent<Image>();
    o.AddComponent<BoxCollider2D>();
    o.AddComponent<Draggable>();
}

// A controller whose only state holds the position curve at `at`.
std::string PlaceAt(Vec2 at) {
    const std::string value = "[" + std::to_string(at.x) + ", " + std::to_string(at.y) + "]";
    return R"({ "clips": [ { "name": "Place", "length": 1, "curves": [
                  { "property": "Transform.position", "keys": [ { "time": 0, "value": )" +
           value + R"( } ] } ] } ],
                "layers": [ { "states": [ { "name": "Placed", "clip": "Place" } ] } ] })";
}

struct PlacementScene : hud_test::HudRun {
    Scene& scene = run.NewScene("Placement");
    SceneObject* canvas = scene.CreateObject("Canvas");
    SceneObject* panel = UiObject(scene, "Panel", canvas);

    explicit PlacementScene(const Case& c) {
        canvas->AddComponent<Canvas>();
        auto* rect = panel->GetComponent<UiRect>();
        rect->anchorFrom = rect->anchorTo = rect->origin = {0, 0};
        rect->offset = {100, 200};
        rect->size = {400, 600};
        panel->transform.SetLocalScale({c.panelScale, c.panelScale});
    }

    SceneObject* Item(const Case& c, Vec2 offset) {
        SceneObject* o = scene.CreateObject("Item", panel);
        MakeItem(*o, c, offset);
        return o;
    }

    // A drop area on the canvas, `size` across, centred on a screen point, drawn below the panel.
    DropArea* Pot(const std::string& name, Vec2 centre, Vec2 size) {
        SceneObject* pot = UiObject(scene, name, canvas);
        pot->SetSiblingIndex(0);
        auto* rect = pot->GetComponent<UiRect>();
        rect->anchorFrom = rect->anchorTo = {0, 0};
        rect->offset = centre;
        rect->size = size;
        pot->layer = TypeRegistry::LayerByName("Cookware");
        pot->AddComponent<PolygonCollider2D>();
        pot->AddComponent<Body2D>();
        return pot->AddComponent<DropArea>();
    }
};

// Everything that looks for the item finds it at the case's screen point and
// nowhere just beside it.
void ExpectFoundWhereTheCaseSays(SceneObject* item, const Case& c) {
    Near(item->transform.Position(), c.originOnScreen);
    // Its own scale: the panel's reaches it only through the anchors.
    Near(item->transform.WorldScale(), {c.itemScale, c.itemScale});
    const Rect r = item->transform.LaidOutRect();
    Near(r.Min(), c.onScreen.Min());
    Near(r.Max(), c.onScreen.Max());

    const Vec2 inside = c.onScreen.Center();
    const Vec2 beside{c.onScreen.x + c.onScreen.width + 5, inside.y};
    const Collider2D* collider = item->GetComponent<Collider2D>();
    EXPECT_EQ(EventSystem::UiTargetAt(inside), item);
    EXPECT_TRUE(Contains(Physics2D::OverlapPointAll(inside), collider));
    EXPECT_EQ(Physics2D::PointerTarget(inside, inside), item);
    EXPECT_NE(EventSystem::UiTargetAt(beside), item);
    EXPECT_FALSE(Contains(Physics2D::OverlapPointAll(beside), collider));
    // A corner of the collider is a corner of the rectangle.
    const Rect bounds = collider->Bounds();
    Near(bounds.Min(), c.onScreen.Min());
    Near(bounds.Max(), c.onScreen.Max());
}

TEST(Placement, LayoutAnimationPoolAndDropAreaFindAUiObjectAtTheSamePoint) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        {
            SCOPED_TRACE("placed by its rectangle");
            PlacementScene s(c);
            SceneObject* item = s.Item(c, c.offset);
            s.run.Step();
            ExpectFoundWhereTheCaseSays(item, c);
        }
        {
            SCOPED_TRACE("moved there by an animated position");
            PlacementScene s(c);
            SceneObject* item = s.Item(c, c.offset + kElsewhere);
            AnimationController* controller = LoadController("Place", PlaceAt(c.offset).c_str());
            ASSERT_NE(controller, nullptr);
            Near(item->transform.Position(), c.originOnScreen + kElsewhere);
            item->AddComponent<Animator>()->SetController(controller);
            s.run.Step();
            ExpectFoundWhereTheCaseSays(item, c);
        }
        {
            SCOPED_TRACE("handed out again by the pool");
            PlacementScene s(c);
            PoolManager* pools = s.scene.CreateObject("Pools")->AddComponent<PoolManager>();
            Template* tmpl = Template::FromBuilder("Item", [&c](SceneObject& root) { MakeItem(root, c, kElsewhere); });
            pools->CreatePool(tmpl, 2, s.panel);
            ASSERT_EQ(s.panel->ChildCount(), 2u);
            SceneObject* first = s.panel->GetChild(0);
            pools->ReuseObject(tmpl, Vec3(c.offset.x, c.offset.y, 5), 45);
            EXPECT_TRUE(first->ActiveSelf());
            EXPECT_FALSE(s.panel->GetChild(1)->ActiveSelf());
            s.run.Step();
            ExpectFoundWhereTheCaseSays(first, c);
        }
        {
            SCOPED_TRACE("dragged onto a drop area");
            PlacementScene s(c);
            SceneObject* item = s.Item(c, c.offset + kElsewhere);
            const Vec2 centre = c.onScreen.Center();
            DropArea* pot = s.Pot("Pot", centre, {20, 20});
            DropArea* farPot = s.Pot("FarPot", centre + Vec2{c.onScreen.width / 2 + 40, 0}, {20, 20});
            std::vector<DropArea*> dropsOn;
            for (DropArea* area : {pot, farPot}) {
                area->OnItemDroppedOnArea.AddListener([&dropsOn, area](Draggable* dropped) {
                    if (dropped) dropsOn.push_back(area);
                });
            }
            s.run.Step();

            // Picked up by its middle, it is held by its origin: let go over the point, the origin lands there.
            Input::PressPointer(centre + kElsewhere);
            s.run.Step();
            Input::MovePointer(c.originOnScreen + kElsewhere / 2);
            s.run.Step(2);
            Input::MovePointer(c.originOnScreen);
            s.run.Step(3);
            Input::ReleasePointer(c.originOnScreen);
            s.run.Step();

            ExpectFoundWhereTheCaseSays(item, c);
            Near(item->GetComponent<UiRect>()->offset, c.offset);
            EXPECT_EQ(dropsOn, std::vector<DropArea*>{pot});
            EXPECT_FALSE(s.run.Logged("Not colliding with anything"));
        }
    }
}

}  // namespace
}  // namespace simmer
