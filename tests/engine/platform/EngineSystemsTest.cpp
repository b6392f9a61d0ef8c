// Where the player's frame joins layers that do not know each other: colliders
// on UI objects, and presses that reach world colliders through pointer routing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/platform/EngineSystems.h"
#include "engine/testing/TestRun.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/UiRect.h"

namespace simmer {
namespace {

class PressProbe : public Component {
public:
    // Must be set before a press can land on the owner, since OnPointerDown dereferences it
    // unchecked.
    std::vector<std::string>* calls = nullptr;
    void OnPointerDown(const PointerEvent&) override { calls->push_back(Owner().Name() + " Down"); }
};

TEST(EngineSystems, UiCollidersTakeTheRect) {
    testing::TestRun run{InstallEngineSystems};
    Scene& scene = run.NewScene();
    SceneObject* ui = scene.CreateObject("Button");
    auto* rect = ui->AddComponent<UiRect>();
    rect->anchorFrom = rect->anchorTo = {0, 0};
    rect->offset = {200, 300};
    rect->size = {120, 80};
    auto* box = ui->AddComponent<BoxCollider2D>();
    // The offset is the rect's centre here: 200 - 120 / 2 = 140 and 300 - 80 / 2 = 260. The
    // collider gets no size of its own, so the numbers can only come from the UiRect.
    EXPECT_EQ(box->Bounds(), (Rect{140, 260, 120, 80}));
    auto* circle = ui->AddComponent<CircleCollider2D>();
    // The circle fits the shorter side: diameter 80 around (200, 300), so its bounds start at 160
    // and 260.
    EXPECT_EQ(circle->Bounds(), (Rect{160, 260, 80, 80}));
}

TEST(EngineSystems, APressReachesTheTopmostColliderUnderThePoint) {
    std::vector<std::string> calls;  // outlives the run
    testing::TestRun run{InstallEngineSystems};
    Scene& scene = run.NewScene();
    auto add = [&](const char* name, Vec2 position) {
        SceneObject* o = scene.CreateObject(name);
        o->transform.SetPosition(position);
        o->AddComponent<BoxCollider2D>()->size = {100, 100};
        o->AddComponent<PressProbe>()->calls = &calls;
    };
    add("Below", {100, 100});
    add("Above", {120, 100});
    add("Elsewhere", {800, 800});
    // Below spans x 50 to 150 and Above 70 to 170, so 65 hits Below alone.
    Input::PressPointer({65, 100});
    run.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"Below Down"}));
    // Let go first, so that the next press is a new one and not the same pointer still held.
    Input::ReleasePointer({65, 100});
    run.Step();
    // At 110 both boxes are under the point, and Above, added later, takes the press. The list
    // compared below is cumulative, so a second "Below Down" would fail it too.
    Input::PressPointer({110, 100});
    run.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"Below Down", "Above Down"}));
}

}  // namespace
}  // namespace simmer
