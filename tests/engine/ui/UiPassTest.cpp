#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/testing/TestRun.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPass.h"

// As for the data layer's own (tests/engine/data/ValueReaderTest.cpp): described UI
// classes are compiled without the JSON library.
#ifdef INCLUDE_NLOHMANN_JSON_HPP_
#error "a described UI class's header brings in nlohmann/json.hpp"
#endif

namespace simmer {
namespace {

// Canvases that are not inside another draw by draw order, equal orders in
// hierarchy order; each draws every graphic of its subtree (nested canvases
// included) in hierarchy order, whenever the graphics were enabled.
TEST(UiPassTest, CanvasesBySortingOrderGraphicsInHierarchyOrder) {
    testing::TestRun run;
    Scene& scene = run.NewScene();
    std::map<const Graphic*, std::string> names;
    auto image = [&](const char* name, SceneObject* parent) {
        auto* i = scene.CreateObject(name, parent)->AddComponent<Image>();
        names[i] = name;
        return i;
    };
    auto canvas = [&](const char* name, SceneObject* parent, int order) {
        SceneObject* o = scene.CreateObject(name, parent);
        o->AddComponent<Canvas>()->drawOrder = order;
        return o;
    };

    SceneObject* main = canvas("Main", nullptr, 0);
    Image* a = image("a", main);
    auto* b = scene.CreateObject("b", &a->Owner())->AddComponent<Text>();
    names[b] = "b";
    SceneObject* inner = canvas("Inner", main, 10);  // draws as part of Main, not at 10
    image("c", inner);
    Image* late = image("late", main);
    late->SetEnabled(false);
    SceneObject* back = canvas("Back", nullptr, -1);
    image("d", back);
    SceneObject* off = canvas("Off", nullptr, 0);
    auto* offCanvas = off->GetComponent<Canvas>();
    offCanvas->SetEnabled(false);
    image("e", off);
    image("f", canvas("Nested", off, 0));  // inside a switched-off canvas: not drawn on its own
    image("loose", nullptr);               // under no canvas: not drawn

    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> order;
    };
    const Step steps[] = {
        {"as built", [] {}, {"d", "a", "b", "c"}},
        {"enabled late, drawn in its hierarchy place", [&] { late->SetEnabled(true); }, {"d", "a", "b", "c", "late"}},
        {"moved to the front of its siblings",
         [&] { late->Owner().MoveToStart(); },
         {"d", "late", "a", "b", "c"}},
        {"a canvas raised over another",
         [&] { back->GetComponent<Canvas>()->drawOrder = 1; },
         {"late", "a", "b", "c", "d"}},
        {"a canvas switched on: equal orders in hierarchy order",
         [&] { offCanvas->SetEnabled(true); },
         {"late", "a", "b", "c", "e", "f", "d"}},
        {"a nested canvas's object deactivated", [&] { inner->SetActive(false); }, {"late", "a", "b", "e", "f", "d"}},
        {"a graphic moved into another canvas", [&] { a->Owner().SetParent(back); }, {"late", "e", "f", "d", "a", "b"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        std::vector<std::string> drawn;
        for (const Graphic* g : UiPass::InDrawOrder()) drawn.push_back(names.count(g) ? names[g] : "?");
        EXPECT_EQ(drawn, step.order);
    }
}

}  // namespace
}  // namespace simmer
