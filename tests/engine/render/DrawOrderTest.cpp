/*
 * Builds small worlds of sprites, a line and particles and compares what WorldPass::InDrawOrder
 * returns with a hand-written list. The first test maps component pointers to names, then walks a
 * table of changes. The changes add up: each step starts from the state the steps before it left
 * behind, so the rows can't be reordered or run alone. The second test compares pointers directly,
 * after one object and one single component have been destroyed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldPass.h"
#include "engine/testing/TestRun.h"

namespace simmer {
namespace {

// The world is drawn by draw order; equal orders keep hierarchy order (scenes in
// order, parents before children, siblings in order, components in order), whenever
// and in whatever order the drawables were enabled.
TEST(DrawOrderTest, WorldDrawablesFollowSortingOrderThenHierarchy) {
    testing::TestRun run;
    Scene& scene = run.NewScene();
    std::map<const Component*, std::string> names;
    // Names are kept per component, not per object, because one object can carry several drawables
    // ("first" and "line" share one).
    auto sprite = [&](SceneObject* o, const std::string& name, int order) {
        auto* s = o->AddComponent<SpriteRenderer>();
        s->drawOrder = order;
        names[s] = name;
        return s;
    };

    SceneObject* first = scene.CreateObject("First");
    SpriteRenderer* front = sprite(first, "first", 0);
    // Its drawOrder is left at the default, which the lists below expect to tie with the sprites
    // of order 0.
    auto* line = first->AddComponent<LineRenderer>();  // after the sprite on the same object
    names[line] = "line";
    SceneObject* child = scene.CreateObject("Child", first);
    sprite(child, "child", 0);
    SceneObject* late = scene.CreateObject("Late");
    SpriteRenderer* lateSprite = sprite(late, "late", 0);
    // Disabled before the first listing, so "late" is missing from the lists until a later step
    // enables it.
    lateSprite->SetEnabled(false);
    // Created after several others but expected first: -1 beats every place in the hierarchy.
    sprite(scene.CreateObject("Back"), "back", -1);
    auto* sparks = scene.CreateObject("Sparks")->AddComponent<ParticleEffect>();
    sparks->drawOrder = 5;
    names[sparks] = "sparks";
    SpriteRenderer* off = sprite(scene.CreateObject("Off"), "off", 0);
    SceneObject* hidden = scene.CreateObject("Hidden");
    sprite(hidden, "hidden", 0);
    // Enabled last of all, but earlier in the hierarchy than everything else of its order.
    SceneObject* early = scene.CreateObject("Early");
    // With order 2 this place doesn't show yet. It counts only once a later step sets the order to
    // 0 and "early" moves ahead of "first".
    early->MoveToStart();
    SpriteRenderer* earlySprite = sprite(early, "early", 2);
    // A second scene draws after the first at equal orders.
    Scene& second = run.NewScene("Second");
    sprite(second.CreateObject("Elsewhere"), "elsewhere", 0);

    // The change runs first, then the whole list is compared with the expected names.
    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> order;
    };
    const Step steps[] = {
        {"as built", [] {}, {"back", "first", "line", "child", "off", "hidden", "elsewhere", "early", "sparks"}},
        {"a component disabled and an object deactivated",
         [&] {
             // Two ways out of the list are tried together: the component's own switch and the
             // active state of its object.
             off->SetEnabled(false);
             hidden->SetActive(false);
         },
         {"back", "first", "line", "child", "elsewhere", "early", "sparks"}},
        {"enabled late, drawn in its hierarchy place",
         [&] { lateSprite->SetEnabled(true); },
         {"back", "first", "line", "child", "late", "elsewhere", "early", "sparks"}},
        {"an equal order: the earliest in the hierarchy comes first",
         [&] { earlySprite->drawOrder = 0; },
         {"back", "early", "first", "line", "child", "late", "elsewhere", "sparks"}},
        {"moved to the front of its siblings",
         [&] { late->MoveToStart(); },
         {"back", "late", "early", "first", "line", "child", "elsewhere", "sparks"}},
        {"moved under another parent",
         [&] { child->SetParent(late); },
         {"back", "late", "child", "early", "first", "line", "elsewhere", "sparks"}},
        {"a draw order raised",
         [&] { front->drawOrder = 6; },
         {"back", "late", "child", "early", "line", "elsewhere", "sparks", "first"}},
        {"brought back",
         [&] {
             // Switched on in the reverse of their hierarchy order, yet "off" is expected before
             // "hidden": the time of enabling must not matter.
             hidden->SetActive(true);
             off->SetEnabled(true);
         },
         {"back", "late", "child", "early", "line", "off", "hidden", "elsewhere", "sparks", "first"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        std::vector<std::string> drawn;
        // The count check keeps operator[] from adding an empty name for an unknown component,
        // which shows up as "?" in the failure instead.
        for (Component* c : WorldPass::InDrawOrder()) drawn.push_back(names.count(c) ? names[c] : "?");
        EXPECT_EQ(drawn, step.order);
    }
}

TEST(DrawOrderTest, DestroyedDrawablesLeaveTheList) {
    testing::TestRun run;
    Scene& scene = run.NewScene();
    SceneObject* a = scene.CreateObject("A");
    a->AddComponent<SpriteRenderer>();
    SceneObject* b = scene.CreateObject("B");
    auto* kept = b->AddComponent<SpriteRenderer>();
    auto* line = b->AddComponent<LineRenderer>();
    Destroy(a);
    // Only the component goes here. Its object stays, and so must the sprite beside it.
    Destroy(line);
    // The list is read after a whole frame, so the test doesn't say whether destroyed drawables
    // leave it sooner.
    run.Step();
    EXPECT_EQ(WorldPass::InDrawOrder(), std::vector<Component*>{kept});
}

}  // namespace
}  // namespace simmer
