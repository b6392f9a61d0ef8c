/*
 * Loads scene text and makes copies of templates to check how overrides, added components, added
 * children and listeners change a copy, and what is reported when one of them is wrong.
 * WriteTemplates puts a shared set of small templates into a ContentFixture, and Index must follow
 * before anything copies them. The table tests load each case into a new Scene and look objects up
 * by path; the error tables also compare the lines reported during the load with one exact
 * message. The later tests cover scene files that are themselves copies, copies of copies, and
 * copies made with Instantiate. Values are layered from the innermost template outwards, so the
 * expected results often mix fields from two or three files.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/data/Template.h"
#include "tests/engine/data/ContentFixture.h"

namespace simmer::content_test {
namespace {

// A card: a switch over a title and a body line. Its switch hides the card's
// own title until an instance points it elsewhere.
constexpr const char* kCard = R"(// a card
{ "name": "Card",
  "components": [
    { "class": "Frame", "size": [100, 50] },
    { "class": "Swatch", "color": "#ffffff" },
    { "class": "Switch", "targetPaint": "", "onClick": [ { "target": "Title", "method": "SetActive", "argument": false } ] } ],
  "children": [
    { "name": "Title", "components": [ { "class": "Frame" }, { "class": "Label", "text": "Step 1 of 1", "fontSize": 30 } ] },
    { "name": "Body", "children": [ { "name": "Line", "components": [ { "class": "Label", "text": "line" } ] } ] } ] })";

// Two cards, the first with overrides of its own.
constexpr const char* kPanel = R"({ "name": "Panel",
  "components": [ { "class": "Frame" } ],
  "children": [
    { "template": "Card", "name": "First", "overrides": {
        "Title": { "Label": { "text": "First card", "fontSize": 32 } },
        "": { "Switch": { "onClick": [ { "target": "Second/Title", "method": "SetActive", "argument": false } ] } } } },
    { "template": "Card", "name": "Second" } ] })";

// A template whose own file holds a bad override.
constexpr const char* kBroken = R"({ "name": "Broken",
  "children": [ { "template": "Card", "name": "Inner", "overrides": {
      "Title": { "Label": { "txt": "oops", "fontSize": 34 } } } } ] })";

// A template of a scene's objects: a card pointing at the room's footer, and the footer.
constexpr const char* kRoom = R"({ "objects": [
    { "name": "Camera" },
    { "template": "Card", "name": "Hud", "overrides": {
        "": { "Switch": { "onClick": { "append": [ { "target": "Footer", "method": "SetActive", "argument": false } ] } } } } },
    { "name": "Footer", "components": [ { "class": "Label", "text": "footer" } ] } ] })";

// A copy of the room that lays a rug before its footer and names its card.
constexpr const char* kRugRoom = R"({ "template": "Room", "childrenBefore": "Footer", "children": [ { "name": "Rug" } ],
    "overrides": { "Hud/Title": { "Label": { "text": "Rug room" } } } })";

// Writes the files but does not index them, so that a test can add templates of its own before it
// calls Index, as the nesting test does with its Deep files. The faults in Broken, LoopA and LoopB
// concern the cases that copy those templates; the other cases share the folder with them and must
// not be disturbed.
void WriteTemplates(ContentFixture& content) {
    content.Write("templates/Card.template.json", kCard);
    content.Write("templates/Panel.template.json", kPanel);
    content.Write("templates/Broken.template.json", kBroken);
    content.Write("templates/Room.template.json", kRoom);
    content.Write("templates/RugRoom.template.json", kRugRoom);
    // A copy that changes one field on the root and one on a child, and takes its own name. The
    // font size, the body and the listener are not mentioned, so they must come through from Card.
    content.Write("templates/RedCard.template.json", R"({ "template": "Card", "name": "RedCard",
        "overrides": { "": { "Swatch": { "color": "#ff0000" } }, "Title": { "Label": { "text": "Red" } } } })");
    // These two name each other. A copy of LoopA leads to LoopB and back to LoopA, so the loader
    // has to notice the repeat itself; there is no object at the bottom to stop at.
    content.Write("templates/LoopA.template.json", R"({ "template": "LoopB" })");
    content.Write("templates/LoopB.template.json", R"({ "template": "LoopA" })");
}

// Lists the names in root order, so that comparing with an expected list checks the placement of
// added roots as well as their presence, and also shows any root that should not be there.
std::vector<std::string> RootNames(const Scene& scene) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < scene.RootCount(); ++i) names.push_back(scene.GetRoot(i)->Name());
    return names;
}

// Lists direct children in sibling order and does not go deeper: a plain Card copy gives Title and
// Body, while Line shows up when Body is passed in.
std::vector<std::string> ChildNames(const SceneObject& object) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) names.push_back(object.GetChild(i)->Name());
    return names;
}

// A scene: a backdrop and an object to point at, then the case's instance.
std::string SceneWith(const std::string& instance) {
    // The instance is the third object, which is why its error pointers start with /objects/2. The
    // backdrop can be reached by its id as "#backdrop" and Elsewhere by its path, so both kinds of
    // reference have something to find. The instance text is pasted in as it stands and must be
    // one whole JSON object with no comma after it.
    return R"({ "objects": [
      { "name": "Backdrop", "id": "backdrop", "components": [ { "class": "Frame" }, { "class": "Swatch" } ] },
      { "name": "Elsewhere" },
      )" + instance + R"(
    ] })";
}

// Gives null both when the path names no object and when the object there has no Label. A caller
// that uses the result directly therefore counts on both being present; the error table checks
// with ASSERT_NE first.
Label* TextAt(Scene& scene, const char* path) {
    SceneObject* object = scene.Find(path);
    return object ? object->GetComponent<Label>() : nullptr;
}

// One row of the table: the label shown in a failure's trace, the instance to load, and the checks
// to run on the loaded scene. The instance must make a root named Hud, because the loop stops the
// test when there is none.
struct OverrideCase {
    const char* what;
    std::string instance;
    std::function<void(Scene&)> check;
};

// Each row overrides something and then looks at both the changed value and a neighbour that
// should have kept its value. A click is used where the listeners matter, since its effect on
// active flags shows which targets they were bound to.
TEST(TemplateOverride, FieldsOfACopyAreSetFromTheInstance) {
    const std::vector<OverrideCase> cases = {
        {"a field of the copy's root by \"\"",
         R"({ "template": "Card", "name": "Hud", "overrides": { "": { "Frame": { "size": [300, 80] } } } })",
         [](Scene& scene) {
             // The size goes from Card's 100 by 50 to 300 by 80, while the title, which the
             // instance does not mention, keeps the template's text.
             EXPECT_EQ(scene.Find("Hud")->GetComponent<Frame>()->size, Vec2(300, 80));
             EXPECT_EQ(TextAt(scene, "Hud/Title")->text, "Step 1 of 1");
         }},
        {"the root by \".\", and a described base class's field",
         R"({ "template": "Card", "name": "Hud", "overrides": { ".": { "Paint": { "color": "#ff0000" } } } })",
         [](Scene& scene) { EXPECT_EQ(scene.Find("Hud")->GetComponent<Swatch>()->color, (Color{1, 0, 0, 1})); }},
        {"an object by its path, other fields kept",
         R"({ "template": "Card", "name": "Hud", "overrides": { "Body/Line": { "Label": { "text": "Step 2 of 3" } },
              "Title": { "Label": { "fontSize": 44 } } } })",
         [](Scene& scene) {
             EXPECT_EQ(TextAt(scene, "Hud/Body/Line")->text, "Step 2 of 3");
             // Overrides work field by field: the font size moves from 30 to 44 and the text
             // beside it in the same Label stays as Card wrote it. Setting a whole component anew
             // would lose the text.
             EXPECT_EQ(TextAt(scene, "Hud/Title")->fontSize, 44);
             EXPECT_EQ(TextAt(scene, "Hud/Title")->text, "Step 1 of 1");
         }},
        {"a reference resolves in the scene, by path and by id",
         R"({ "template": "Card", "name": "Hud", "overrides": { "": { "Switch": { "targetPaint": "#backdrop" } } } })",
         [](Scene& scene) {
             // The id names an object, but the field points at a component, so the reference must
             // end at the Swatch on the backdrop.
             EXPECT_EQ(scene.Find("Hud")->GetComponent<Switch>()->targetPaint.Get(),
                       scene.Find("Backdrop")->GetComponent<Swatch>());
         }},
        {"listeners are replaced whole and resolve in the scene",
         R"({ "template": "Card", "name": "Hud", "overrides": { "": { "Switch": { "onClick": [
              { "target": "Elsewhere", "method": "SetActive", "argument": false } ] } } } })",
         [](Scene& scene) {
             Switch* button = scene.Find("Hud")->GetComponent<Switch>();
             // A plain array takes the place of the template's listeners, so the count is 1 and
             // not 2. Card's own listener would have hidden the title on the click, which is why
             // the title must still be active afterwards.
             EXPECT_EQ(button->onClick.AuthoredCount(), 1u);
             button->Click();
             EXPECT_FALSE(scene.Find("Elsewhere")->ActiveSelf());
             EXPECT_TRUE(scene.Find("Hud/Title")->ActiveSelf());
         }},
        {"the root's components named on the instance itself, a reference resolving in the scene",
         R"({ "template": "Card", "name": "Hud", "Frame": { "size": [300, 80] }, "Switch": { "targetPaint": "#backdrop" },
              "overrides": { "Title": { "Label": { "text": "Hud" } } } })",
         [](Scene& scene) {
             // Component names written directly on the instance act on the copy's root, as an
             // override at the empty path does, and can stand beside an "overrides" entry for a
             // deeper object.
             EXPECT_EQ(scene.Find("Hud")->GetComponent<Frame>()->size, Vec2(300, 80));
             EXPECT_EQ(scene.Find("Hud")->GetComponent<Switch>()->targetPaint.Get(),
                       scene.Find("Backdrop")->GetComponent<Swatch>());
             EXPECT_EQ(TextAt(scene, "Hud/Title")->text, "Hud");
         }},
        {"a component switched off",
         R"({ "template": "Card", "name": "Hud", "overrides": { "Title": { "Label": { "enabled": false } } } })",
         [](Scene& scene) { EXPECT_FALSE(TextAt(scene, "Hud/Title")->Enabled()); }},
        {"an object of the copy switched off, and one switched back on",
         R"({ "template": "Card", "name": "Hud", "overrides": { "Body": { "active": false }, "Title": { "active": true } } })",
         [](Scene& scene) {
             // The flag belongs to the object at the path: Body goes off while the root of the
             // copy stays on. ActiveSelf is asked of each object, so the result does not depend on
             // its parents.
             EXPECT_FALSE(scene.Find("Hud/Body")->ActiveSelf());
             EXPECT_TRUE(scene.Find("Hud/Title")->ActiveSelf());
             EXPECT_TRUE(scene.Find("Hud")->ActiveSelf());
         }},
        {"a nested copy keeps its own overrides, and an outer one reaches into it",
         R"({ "template": "Panel", "name": "Hud", "overrides": { "First/Title": { "Label": { "fontSize": 50 } },
              "Second/Body/Line": { "Label": { "text": "second line" } } } })",
         [](Scene& scene) {
             // Three layers meet in this title. Card gives "Step 1 of 1" at size 30, Panel changes
             // that to "First card" at 32, and the instance changes the size alone to 50, so
             // Panel's text must survive. The second card has no override in Panel and still shows
             // Card's text.
             EXPECT_EQ(TextAt(scene, "Hud/First/Title")->text, "First card");
             EXPECT_EQ(TextAt(scene, "Hud/First/Title")->fontSize, 50);
             EXPECT_EQ(TextAt(scene, "Hud/Second/Title")->text, "Step 1 of 1");
             EXPECT_EQ(TextAt(scene, "Hud/Second/Body/Line")->text, "second line");
             // The inner override's listener resolved in the panel's copy.
             scene.Find("Hud/First")->GetComponent<Switch>()->Click();
             // Panel's file writes this target as Second/Title, without Hud in front, so the path
             // is read from the root of the panel's copy whatever the instance is called. The
             // listener replaced Card's own, so the first title stays visible.
             EXPECT_FALSE(scene.Find("Hud/Second/Title")->ActiveSelf());
             EXPECT_TRUE(scene.Find("Hud/First/Title")->ActiveSelf());
         }},
        {"an outer override wins over the nested one",
         R"({ "template": "Panel", "name": "Hud", "overrides": { "First/Title": { "Label": { "text": "Outer" } },
              "First": { "Switch": { "onClick": [] } } } })",
         [](Scene& scene) {
             // Both Panel and the instance set this text, and the outer one is applied last.
             // Panel's size of 32 stays because the instance says nothing about it.
             EXPECT_EQ(TextAt(scene, "Hud/First/Title")->text, "Outer");
             EXPECT_EQ(TextAt(scene, "Hud/First/Title")->fontSize, 32);
             // An empty array is also a replacement: it removes the one listener Panel had put
             // there and leaves none, which is different from leaving the field out.
             EXPECT_EQ(scene.Find("Hud/First")->GetComponent<Switch>()->onClick.AuthoredCount(), 0u);
         }},
        {"components of the instance's file added to the copy's root, after the template's own",
         R"({ "template": "Card", "name": "Hud", "components": [
              { "class": "Switch", "targetPaint": "#backdrop", "onClick": [ { "target": "Hud/Body", "method": "SetActive", "argument": false } ] },
              { "class": "Label", "text": "added" } ] })",
         [](Scene& scene) {
             SceneObject* hud = scene.Find("Hud");
             // Card's root brings a Frame, a Swatch and a Switch at positions 0 to 2; the instance
             // adds a Switch at 3 and a Label at 4, five in all.
             ASSERT_EQ(hud->ComponentCount(), 5u);
             // The root now has two Switch components, so the added one is fetched by its position
             // and the cast confirms its class.
             auto* added = dynamic_cast<Switch*>(hud->GetComponentAt(3));
             ASSERT_NE(added, nullptr);
             EXPECT_EQ(added->targetPaint.Get(), scene.Find("Backdrop")->GetComponent<Swatch>());
             EXPECT_EQ(hud->GetComponent<Label>()->text, "added");
             // Clicking the added Switch runs its own listener and not that of the template's
             // Switch, so Body is hidden and Title is not.
             added->Click();
             EXPECT_FALSE(scene.Find("Hud/Body")->ActiveSelf());
             EXPECT_TRUE(scene.Find("Hud/Title")->ActiveSelf());
         }},
        {"children added after the template's own",
         R"({ "template": "Card", "name": "Hud", "children": [ { "name": "Extra", "id": "extra" }, { "name": "More" } ],
              "overrides": { "": { "Switch": { "onClick": [ { "target": "#extra", "method": "SetActive", "argument": false } ] } } } })",
         [](Scene& scene) {
             SceneObject* hud = scene.Find("Hud");
             // Title and Body hold positions 0 and 1, so the two added children come at 2 and 3,
             // in the order of the file.
             ASSERT_EQ(hud->ChildCount(), 4u);
             EXPECT_EQ(scene.Find("Hud/Title")->SiblingIndex(), 0u);
             EXPECT_EQ(scene.Find("Hud/Extra")->SiblingIndex(), 2u);
             EXPECT_EQ(scene.Find("Hud/More")->SiblingIndex(), 3u);
             // The override points at the id of a child added by the same instance. This works
             // only if references are resolved after the added children exist, whatever the order
             // of the keys in the file.
             hud->GetComponent<Switch>()->Click();
             EXPECT_FALSE(scene.Find("Hud/Extra")->ActiveSelf());
         }},
        {"children placed before a child of the template",
         R"({ "template": "Card", "name": "Hud", "childrenBefore": "Title",
              "children": [ { "name": "Extra" }, { "name": "More", "components": [ { "class": "Label", "text": "more" } ] } ] })",
         [](Scene& scene) {
             // The added children go in front of the named child as a group and keep their own
             // order: Title moves from 0 to 2 and Body from 1 to 3.
             EXPECT_EQ(scene.Find("Hud/Extra")->SiblingIndex(), 0u);
             EXPECT_EQ(scene.Find("Hud/More")->SiblingIndex(), 1u);
             EXPECT_EQ(scene.Find("Hud/Title")->SiblingIndex(), 2u);
             EXPECT_EQ(scene.Find("Hud/Body")->SiblingIndex(), 3u);
             EXPECT_EQ(TextAt(scene, "Hud/More")->text, "more");
         }},
        {"children added at a path inside the copy, after that object's own",
         R"({ "template": "Card", "name": "Hud", "overrides": { "Body": {
              "children": [ { "name": "Extra", "id": "extra", "components": [ { "class": "Label", "text": "extra" } ] } ] },
              "": { "Switch": { "onClick": [ { "target": "#extra", "method": "SetActive", "argument": false } ] } } } })",
         [](Scene& scene) {
             // An entry under a path adds to the object at that path, here after Line, and must
             // leave the child list of the root as it was.
             EXPECT_EQ(ChildNames(*scene.Find("Hud/Body")), (std::vector<std::string>{"Line", "Extra"}));
             EXPECT_EQ(ChildNames(*scene.Find("Hud")), (std::vector<std::string>{"Title", "Body"}));
             EXPECT_EQ(TextAt(scene, "Hud/Body/Extra")->text, "extra");
             // The id is found although the new object sits a level below the root whose Switch
             // refers to it, and although the override at the root comes after it in the file.
             scene.Find("Hud")->GetComponent<Switch>()->Click();
             EXPECT_FALSE(scene.Find("Hud/Body/Extra")->ActiveSelf());
         }},
        {"children at a path placed before a child there, and at the root besides",
         R"({ "template": "Card", "name": "Hud", "children": [ { "name": "Tail" } ],
              "overrides": { "Body": { "children": [ { "name": "A" }, { "name": "B" } ], "childrenBefore": "Line" } } })",
         [](Scene& scene) {
             // "childrenBefore" counts for the list it is written beside. It puts A and B in front
             // of Line, while Tail, added on the instance without a place, goes to the end of the
             // root's children.
             EXPECT_EQ(ChildNames(*scene.Find("Hud/Body")), (std::vector<std::string>{"A", "B", "Line"}));
             EXPECT_EQ(ChildNames(*scene.Find("Hud")), (std::vector<std::string>{"Title", "Body", "Tail"}));
         }},
        {"children placed about the children they name, at a path and at the root",
         R"({ "template": "Card", "name": "Hud", "children": [ { "name": "Head" }, "Title", { "name": "Neck" } ],
              "overrides": { "Body": { "children": [ { "name": "A" }, "Line", { "name": "B" }, { "name": "C" } ] } } })",
         [](Scene& scene) {
             // A plain string in the list names a child that is already there and makes nothing
             // new. Head comes before Title and Neck right after it, and Body, which the list does
             // not name, keeps its place behind them.
             EXPECT_EQ(ChildNames(*scene.Find("Hud")), (std::vector<std::string>{"Head", "Title", "Neck", "Body"}));
             EXPECT_EQ(ChildNames(*scene.Find("Hud/Body")), (std::vector<std::string>{"A", "Line", "B", "C"}));
         }},
        {"children at a path inside a nested copy",
         R"({ "template": "Panel", "name": "Hud", "overrides": { "Second/Body": { "children": [ { "name": "Extra" } ] } } })",
         [](Scene& scene) {
             // Both cards in the panel come from the same template, so the first one is checked
             // too: the addition belongs to the second copy and must not show in the other.
             EXPECT_EQ(ChildNames(*scene.Find("Hud/Second/Body")), (std::vector<std::string>{"Line", "Extra"}));
             EXPECT_EQ(ChildNames(*scene.Find("Hud/First/Body")), (std::vector<std::string>{"Line"}));
         }},
        {"listeners appended after the template's own",
         R"({ "template": "Card", "name": "Hud", "overrides": { "": { "Switch": { "onClick": { "append": [
              { "target": "Elsewhere", "method": "SetActive", "argument": false } ] } } } } })",
         [](Scene& scene) {
             Switch* button = scene.Find("Hud")->GetComponent<Switch>();
             // Written as an object with "append", the field keeps the template's listener and
             // adds one, so there are 2. The click then hides both Elsewhere and the card's own
             // title.
             EXPECT_EQ(button->onClick.AuthoredCount(), 2u);
             button->Click();
             EXPECT_FALSE(scene.Find("Elsewhere")->ActiveSelf());
             EXPECT_FALSE(scene.Find("Hud/Title")->ActiveSelf());
         }},
        {"listeners appended after a nested copy's own override, and run after them",
         R"({ "template": "Panel", "name": "Hud", "overrides": { "First": { "Switch": { "onClick": { "append": [
              { "target": "Hud/Second/Title", "method": "SetActive", "argument": true } ] } } } } })",
         [](Scene& scene) {
             Switch* button = scene.Find("Hud/First")->GetComponent<Switch>();
             // Panel had already replaced Card's listener with one of its own, so the append gives
             // 2 and Card's original one does not return. The two act on the same title with
             // opposite values, which makes the order of the calls visible.
             EXPECT_EQ(button->onClick.AuthoredCount(), 2u);
             button->Click();
             // The panel's own listener hid it; the appended one, run last, shows it again.
             EXPECT_TRUE(scene.Find("Hud/Second/Title")->ActiveSelf());
         }},
    };
    // Each row has a fixture, a set of templates and a scene of its own, so objects switched off
    // by one row's click cannot affect the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ContentFixture content;
        WriteTemplates(content);
        content.Index();
        Scene scene("Case", -1);
        ASSERT_TRUE(ContentLoader::LoadSceneText(SceneWith(c.instance), "case.scene.json", scene));
        // The checks use the result of Find without looking, so the copy has to be known to exist
        // before they start.
        ASSERT_NE(scene.Find("Hud"), nullptr);
        // An ASSERT that fails inside a check returns from that function alone, and the loop goes
        // on with the next row. One that fails in the loop itself ends the whole test.
        c.check(scene);
    }
}

// One row of the error table. Besides the bad part, the instance holds something good, and the
// title's font size tells whether that was still applied.
struct BadOverrideCase {
    const char* what;
    std::string instance;  // with a good override of a title's font size besides the bad one
    std::string error;
    // The path and size to look for in the end. Most rows use the shared good override, which sets
    // 33 on Hud/Title; rows with another nesting give their own path, and those that cannot carry
    // that override give the size that should remain.
    const char* title = "Hud/Title";
    int titleSize = 33;
};

// Each row holds one mistake and expects exactly one line for it, with the file and a pointer to
// the faulty value, while the rest of the scene loads as if the mistake were not there.
TEST(TemplateOverride, EachBadOverrideIsOneErrorWithItsPointerAndTheRestLoads) {
    const std::string at = "case.scene.json: /objects/2";
    // This is an entry for the inside of an "overrides" object, without its braces, so that rows
    // can place it after a comma or on its own.
    const std::string good = R"("Title": { "Label": { "fontSize": 33 } })";
    // The pointers follow JSON Pointer, in which a slash inside a key is written ~1: the key
    // Body/Nope becomes Body~1Nope. The root's empty key leaves nothing between two slashes, as in
    // /overrides//Switch. The message points at the deepest value that is wrong, so an unknown
    // class ends at the class and an unknown field at the field.
    const std::vector<BadOverrideCase> cases = {
        {"a path naming no object",
         R"({ "template": "Card", "name": "Hud", "overrides": { "Body/Nope": { "Label": { "text": "x" } }, )" + good + "} }",
         at + "/overrides/Body~1Nope: the template 'Card' has no object at 'Body/Nope'"},
        {"a class the object does not have",
         R"({ "template": "Card", "name": "Hud", "overrides": { "Body": { "Label": { "text": "x" } }, )" + good + "} }",
         at + "/overrides/Body/Label: the object 'Body' of the template 'Card' has no Label component"},
        {"a class that does not exist",
         R"({ "template": "Card", "name": "Hud", "overrides": { "Body/Line": { "Txt": { "text": "x" } }, )" + good + "} }",
         at + "/overrides/Body~1Line/Txt: unknown component class 'Txt'"},
        {"a field the class does not describe",
         R"({ "template": "Card", "name": "Hud", "overrides": { "Body/Line": { "Label": { "txt": "x" } }, )" + good + "} }",
         at + "/overrides/Body~1Line/Label/txt: Label has no field 'txt'"},
        {"a value of the wrong kind",
         R"({ "template": "Card", "name": "Hud", "overrides": { "Body/Line": { "Label": { "text": 2 } }, )" + good + "} }",
         at + "/overrides/Body~1Line/Label/text: expected a string, found the number 2"},
        {"a reference to no scene object",
         R"({ "template": "Card", "name": "Hud", "overrides": { "": { "Switch": { "targetPaint": "Nowhere" } }, )" + good + "} }",
         at + "/overrides//Switch/targetPaint: there is no scene object at 'Nowhere'"},
        {"a listener of an unknown method",
         R"({ "template": "Card", "name": "Hud", "overrides": { "": { "Switch": { "onClick": [
              { "target": "Elsewhere", "method": "Fly" } ] } }, )" + good + "} }",
         at + "/overrides//Switch/onClick/0/method: no component of 'Elsewhere' has a bindable method 'Fly'"},
        {"fields that are not an object",
         R"({ "template": "Card", "name": "Hud", "overrides": { "Body/Line": { "Label": "x" }, )" + good + "} }",
         at + "/overrides/Body~1Line/Label: expected an object with fields of Label, found the string \"x\""},
        {"an active flag that is not a truth value",
         R"({ "template": "Card", "name": "Hud", "overrides": { "Body": { "active": "no" }, )" + good + "} }",
         at + "/overrides/Body/active: expected true or false, found the string \"no\""},
        {"an added component of no class",
         R"({ "template": "Card", "name": "Hud", "components": [ { "class": "Nope" } ], "overrides": { )" + good + "} }",
         at + "/components/0/class: unknown component class 'Nope'"},
        {"overrides that are not an object",
         R"({ "template": "Card", "name": "Hud", "overrides": [ 1 ], "children": [ { "name": "Title2" } ] })",
         at + "/overrides: expected an object of object paths, found an array", "Hud/Title", 30},
        {"a nested override reaching into no object",
         R"({ "template": "Panel", "name": "Hud", "overrides": { "First/Tile": { "Label": { "text": "x" } },
              "First/Title": { "Label": { "fontSize": 33 } } } })",
         at + "/overrides/First~1Tile: the template 'Panel' has no object at 'First/Tile'", "Hud/First/Title"},
        {"a bad override in a template's own file",
         R"({ "template": "Broken", "name": "Hud" })",
         "templates/Broken.template.json: /children/0/overrides/Title/Label/txt: Label has no field 'txt'",
         "Hud/Inner/Title", 34},
        {"a class the root does not have, named on the instance",
         R"({ "template": "Card", "name": "Hud", "Label": { "text": "x" }, "overrides": { )" + good + "} }",
         at + "/Label: the root of the template 'Card' has no Label component"},
        {"a field of the root's class it does not describe, named on the instance",
         R"({ "template": "Card", "name": "Hud", "Frame": { "sise": [1, 1] }, "overrides": { )" + good + "} }",
         at + "/Frame/sise: Frame has no field 'sise'"},
        {"a key of an instance that is neither its own field nor a class",
         R"({ "template": "Card", "name": "Hud", "colour": "#ff0000", "overrides": { )" + good + "} }",
         at + "/colour: a template instance has no field 'colour'"},
        {"childrenBefore naming no child",
         R"({ "template": "Card", "name": "Hud", "childrenBefore": "Footer", "children": [ { "name": "Extra" } ],
              "overrides": { )" + good + "} }",
         at + "/childrenBefore: the copy's root has no child named 'Footer'"},
        {"childrenBefore that is not a name",
         R"({ "template": "Card", "name": "Hud", "childrenBefore": 3, "children": [ { "name": "Extra" } ],
              "overrides": { )" + good + "} }",
         at + "/childrenBefore: expected a string, found the number 3"},
        {"childrenBefore with no children",
         R"({ "template": "Card", "name": "Hud", "childrenBefore": "Title", "overrides": { )" + good + "} }",
         at + "/childrenBefore: there are no \"children\" to place"},
        {"children at a path naming no object",
         R"({ "template": "Card", "name": "Hud", "overrides": { "Body/Nope": { "children": [ { "name": "X" } ] }, )" +
             good + "} }",
         at + "/overrides/Body~1Nope: the template 'Card' has no object at 'Body/Nope'"},
        {"children at a path placed before no child there",
         R"({ "template": "Card", "name": "Hud", "overrides": { "Body": { "children": [ { "name": "X" } ],
              "childrenBefore": "Title" }, )" + good + "} }",
         at + "/overrides/Body/childrenBefore: the object 'Body' of the template 'Card' has no child named 'Title'"},
        {"children placed about a name that is no child there",
         R"({ "template": "Card", "name": "Hud", "overrides": { "Body": { "children": [ "Title", { "name": "X" } ] }, )" +
             good + "} }",
         at + "/overrides/Body/children/0: the object 'Body' of the template 'Card' has no child named 'Title'"},
        {"children that name their places and childrenBefore besides",
         R"({ "template": "Card", "name": "Hud", "childrenBefore": "Body", "children": [ "Title", { "name": "X" } ],
              "overrides": { )" + good + "} }",
         at + "/childrenBefore: the \"children\" name their places among the children there themselves"},
        {"children at a path that are not an array",
         R"({ "template": "Card", "name": "Hud", "overrides": { "Body": { "children": 3 }, )" + good + "} }",
         at + "/overrides/Body/children: expected an array of scene objects, found the number 3"},
        {"children at the root path instead of the instance's own",
         R"({ "template": "Card", "name": "Hud", "overrides": { "": { "children": [ { "name": "X" } ] }, )" + good +
             "} }",
         at + "/overrides//children: the copy's root takes its children from the instance's own \"children\""},
        {"appended listeners that are not an array",
         R"({ "template": "Card", "name": "Hud", "overrides": { "": { "Switch": { "onClick": { "append": 3 } } }, )" +
             good + "} }",
         at + "/overrides//Switch/onClick/append: expected an array of listeners, found the number 3"},
        {"an appended listener of an unknown method",
         R"({ "template": "Card", "name": "Hud", "overrides": { "": { "Switch": { "onClick": { "append": [
              { "target": "Elsewhere", "method": "Fly" } ] } } }, )" + good + "} }",
         at + "/overrides//Switch/onClick/append/0/method: no component of 'Elsewhere' has a bindable method 'Fly'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ContentFixture content;
        WriteTemplates(content);
        content.Index();
        // The error is announced before the load that causes it.
        content.run.ExpectError(c.error);
        // Counted after indexing and just before the load, so that the comparison below sees
        // nothing but the lines of this load.
        std::size_t before = content.run.LineCount();
        Scene scene("Case", -1);
        // A bad override is reported but does not make the load fail, so the result is still true.
        ASSERT_TRUE(ContentLoader::LoadSceneText(SceneWith(c.instance), "case.scene.json", scene));
        // The whole list is compared, so a second message caused by the same mistake fails the row
        // as surely as a missing or different one.
        EXPECT_EQ(content.run.LinesSince(before), std::vector<std::string>{c.error});
        // The backdrop stands before the faulty instance and Hud is the instance itself; both must
        // be there, so the mistake costs neither the scene nor the copy.
        ASSERT_NE(scene.Find("Backdrop"), nullptr);
        ASSERT_NE(scene.Find("Hud"), nullptr);
        // The good override still applies.
        Label* title = TextAt(scene, c.title);
        ASSERT_NE(title, nullptr);
        // The size is 33 where the good override was read. It is 30, Card's own value, where
        // "overrides" was an array and could not be read at all, and 34 where the good value
        // stands in Broken's file beside the bad field.
        EXPECT_EQ(title->fontSize, c.titleSize);
    }
}

// Here the template stands at the top of the scene file, so the objects of Room become the roots
// of the scene, and "children" and "childrenBefore" speak of roots instead of the children of one
// object.
TEST(TemplateOverride, ASceneFileIsACopyOfATemplateOfASceneWithRootsAddedAmongItsObjects) {
    ContentFixture content;
    WriteTemplates(content);
    content.Index();
    Scene scene("Case", -1);
    ASSERT_TRUE(ContentLoader::LoadSceneText(R"({ "template": "Room", "childrenBefore": "Footer",
        "children": [ { "name": "Extra", "components": [ { "class": "Label", "text": "extra" } ] } ],
        "overrides": { "Hud/Title": { "Label": { "text": "Room card" } },
                       "Hud/Body": { "children": [ { "name": "More" } ], "childrenBefore": "Line" } } })",
                                             "case.scene.json", scene));
    // Room brings Camera, Hud and Footer, and the scene's Extra is placed in front of Footer. No
    // root is made for Room itself.
    EXPECT_EQ(RootNames(scene), (std::vector<std::string>{"Camera", "Hud", "Extra", "Footer"}));
    EXPECT_EQ(TextAt(scene, "Hud/Title")->text, "Room card");
    EXPECT_EQ(TextAt(scene, "Extra")->text, "extra");
    // The entry for Hud/Body carries its own "childrenBefore", which is separate from the one at
    // the top of the file that placed Extra.
    EXPECT_EQ(ChildNames(*scene.Find("Hud/Body")), (std::vector<std::string>{"More", "Line"}));
    // The card's own listener and the room's appended one, which found the room's footer.
    scene.Find("Hud")->GetComponent<Switch>()->Click();
    EXPECT_FALSE(scene.Find("Hud/Title")->ActiveSelf());
    EXPECT_FALSE(scene.Find("Footer")->ActiveSelf());
}

// A template can itself be a copy of one, and a scene a copy of that.
TEST(TemplateOverride, ASceneIsACopyOfACopyAndReachesWhatEitherTemplateMade) {
    // Three files are stacked: Room makes the objects, RugRoom adds Rug and sets the card's title,
    // and the scene overrides objects from both and adds a root.
    ContentFixture content;
    WriteTemplates(content);
    content.Index();
    Scene scene("Case", -1);
    ASSERT_TRUE(ContentLoader::LoadSceneText(R"({ "template": "RugRoom", "children": [ { "name": "Extra" } ],
        "overrides": { "Rug": { "active": false }, "Hud/Body": { "children": [ { "name": "More" } ] } } })",
                                             "case.scene.json", scene));
    // RugRoom put Rug in front of Footer. Extra has no place given, so it follows everything that
    // came from the templates.
    EXPECT_EQ(RootNames(scene), (std::vector<std::string>{"Camera", "Hud", "Rug", "Footer", "Extra"}));
    EXPECT_EQ(TextAt(scene, "Hud/Title")->text, "Rug room");
    // Rug was added by RugRoom and Hud/Body comes from the card inside Room, so the scene's paths
    // reach objects made at either level.
    EXPECT_FALSE(scene.Find("Rug")->ActiveSelf());
    EXPECT_EQ(ChildNames(*scene.Find("Hud/Body")), (std::vector<std::string>{"Line", "More"}));
    scene.Find("Hud")->GetComponent<Switch>()->Click();
    // The listener on Footer was appended in Room's file and has to stay bound to the right object
    // after passing through RugRoom.
    EXPECT_FALSE(scene.Find("Footer")->ActiveSelf());
}

// As in the table for single instances, each row expects one exact message. What survives differs
// from row to row, so each lists the roots it expects.
TEST(TemplateOverride, EachFaultOfASceneThatIsACopyIsOneErrorAndTheRestLoads) {
    struct Case {
        const char* what;
        const char* scene;
        std::string error;
        // The names of the roots left after the load, in order. An empty list means that nothing
        // was made.
        std::vector<std::string> roots;
    };
    const std::vector<std::string> room = {"Camera", "Hud", "Footer"};
    // A mistake beside a good template leaves Room's objects in place, and children with a wrong
    // place are still added, at the end. A template of one object gives a scene file nothing, not
    // even its own children, while the pair that copy each other still leave the scene's Extra.
    // That last error is reported in LoopB's file, where the name that closes the circle is
    // written.
    const std::vector<Case> cases = {
        {"objects beside the template", R"({ "template": "Room", "objects": [ { "name": "Extra" } ] })",
         "case.scene.json: /objects: a scene that is a copy of a template has no field 'objects' (its own objects are "
         "its \"children\")",
         room},
        {"a template of one object", R"({ "template": "Card", "children": [ { "name": "Extra" } ] })",
         "case.scene.json: /template: the template 'Card' is one object, not a scene's \"objects\"", {}},
        {"an override of the scene itself", R"({ "template": "Room", "overrides": { "": { "active": false } } })",
         "case.scene.json: /overrides/: the template 'Room' has no object at ''", room},
        {"children placed before no root", R"({ "template": "Room", "childrenBefore": "Hud/Title",
            "children": [ { "name": "Extra" } ] })",
         "case.scene.json: /childrenBefore: the template 'Room' has no child named 'Hud/Title'",
         {"Camera", "Hud", "Footer", "Extra"}},
        {"a copy of it as one object of a scene", R"({ "objects": [ { "name": "Camera" }, { "template": "Room" } ] })",
         "case.scene.json: /objects/1/template: the template 'Room' holds a scene's objects: only a scene file can be "
         "a copy of it",
         {"Camera"}},
        {"a copy of a copy of it as one object of a scene", R"({ "objects": [ { "template": "RugRoom" } ] })",
         "case.scene.json: /objects/0/template: the template 'RugRoom' holds a scene's objects: only a scene file can "
         "be a copy of it",
         {}},
        {"templates that are copies of each other", R"({ "template": "LoopA", "children": [ { "name": "Extra" } ] })",
         "templates/LoopB.template.json: /template: the template 'LoopA' contains itself (LoopA > LoopB > LoopA)",
         {"Extra"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ContentFixture content;
        WriteTemplates(content);
        content.Index();
        content.run.ExpectError(c.error);
        std::size_t before = content.run.LineCount();
        Scene scene("Case", -1);
        // The load returns true even for the rows that end with no roots, so the result alone does
        // not show that a template was refused.
        ASSERT_TRUE(ContentLoader::LoadSceneText(c.scene, "case.scene.json", scene));
        EXPECT_EQ(content.run.LinesSince(before), std::vector<std::string>{c.error});
        EXPECT_EQ(RootNames(scene), c.roots);
    }
}

// The panel is made by Instantiate under an object of a running scene and not read from a scene
// file, yet the overrides in Panel's own file must already be applied.
TEST(TemplateOverride, CopiesMadeInPlayCarryTheirNestedOverrides) {
    ContentFixture content;
    WriteTemplates(content);
    content.Index();
    Scene& scene = content.run.NewScene();
    SceneObject* holder = scene.CreateObject("Holder");
    SceneObject* panel = Instantiate(AssetDatabase::Get<Template>("Panel"), holder);
    ASSERT_NE(panel, nullptr);
    // Paths are looked up from the panel here and so begin below it. The first card has Panel's
    // text and the second has Card's, as in a loaded scene.
    EXPECT_EQ(panel->Find("First/Title")->GetComponent<Label>()->text, "First card");
    EXPECT_EQ(panel->Find("Second/Title")->GetComponent<Label>()->text, "Step 1 of 1");
    // Panel replaced the first card's listener with one aimed at the second card. The click shows
    // that it was bound inside this copy: the second title goes off and the first stays on.
    panel->Find("First")->GetComponent<Switch>()->Click();
    EXPECT_FALSE(panel->Find("Second/Title")->ActiveSelf());
    EXPECT_TRUE(panel->Find("First/Title")->ActiveSelf());
}

// A template may be a copy of a one-object template: its copies are that object
// with the template's overrides, and instances override it further.
TEST(TemplateOverride, ATemplateThatIsACopyOfAnotherMakesThatObjectWithItsOverrides) {
    ContentFixture content;
    WriteTemplates(content);
    content.Index();
    Scene& scene = content.run.NewScene();
    // The first half makes the copy in play, the second loads one from a scene with a further
    // override; both must show the same layers.
    SceneObject* red = Instantiate(AssetDatabase::Get<Template>("RedCard"), scene.CreateObject("Holder"));
    ASSERT_NE(red, nullptr);
    // The name in RedCard's file replaces the name Card from the template below it.
    EXPECT_EQ(red->Name(), "RedCard");
    EXPECT_EQ(ChildNames(*red), (std::vector<std::string>{"Title", "Body"}));
    // The pair ff is the full value 1 and 00 is 0; the text gives no alpha, which then counts as
    // 1.
    EXPECT_EQ(red->GetComponent<Swatch>()->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(red->Find("Title")->GetComponent<Label>()->text, "Red");
    // RedCard does not mention this line, so it keeps Card's text.
    EXPECT_EQ(red->Find("Body/Line")->GetComponent<Label>()->text, "line");

    Scene loaded("Case", -1);
    ASSERT_TRUE(ContentLoader::LoadSceneText(
        SceneWith(R"({ "template": "RedCard", "name": "Mine", "overrides": { "Title": { "Label": { "fontSize": 40 } } } })"),
        "case.scene.json", loaded));
    const SceneObject* mine = loaded.Find("Mine");
    ASSERT_NE(mine, nullptr);
    // The text comes from RedCard and the size from the scene, which raises Card's 30 to 40, so
    // the outer override must not undo the one below it in the same Label.
    EXPECT_EQ(mine->Find("Title")->GetComponent<Label>()->text, "Red");
    EXPECT_EQ(mine->Find("Title")->GetComponent<Label>()->fontSize, 40);
    EXPECT_EQ(mine->GetComponent<Swatch>()->color, (Color{1, 0, 0, 1}));
}

// Copies of copies stop at the nesting limit, with one error, as nested instances do.
TEST(TemplateOverride, ScenesCopiedThroughTooManyTemplatesStopWithOneError) {
    ContentFixture content;
    WriteTemplates(content);
    // Long enough to pass the limit: the error is expected in Deep64, so that file must still name
    // a further template. With fewer than 66 files in the chain it would be the last one or would
    // not exist.
    constexpr int kChain = 80;
    for (int i = 0; i < kChain; ++i) {
        // Files 0 to 78 each do nothing but name the next, and Deep79 holds the one real object.
        // No name repeats, so it is the depth that stops the loader and not the check for a
        // template that contains itself.
        content.Write("templates/Deep" + std::to_string(i) + ".template.json",
                      i + 1 < kChain ? R"({ "template": "Deep)" + std::to_string(i + 1) + R"(" })"
                                     : std::string(R"({ "objects": [ { "name": "Bottom" } ] })"));
    }
    content.Index();
    const std::string error = "templates/Deep64.template.json: /template: templates are nested too deeply";
    content.run.ExpectError(error);
    std::size_t before = content.run.LineCount();
    Scene scene("Case", -1);
    ASSERT_TRUE(ContentLoader::LoadSceneText(R"({ "template": "Deep0" })", "case.scene.json", scene));
    // The copies above the refused one must not add messages of their own while the failure passes
    // back up through them.
    EXPECT_EQ(content.run.LinesSince(before), std::vector<std::string>{error});
    // Bottom lies beyond the limit and is not reached, and the files on the way have no objects of
    // their own.
    EXPECT_EQ(scene.RootCount(), 0u);
}

// A template of a scene's objects has no one root to copy under an object in play.
TEST(TemplateOverride, ACopyInPlayOfATemplateOfASceneIsRefusedWithOneError) {
    ContentFixture content;
    WriteTemplates(content);
    content.Index();
    Scene& scene = content.run.NewScene();
    SceneObject* holder = scene.CreateObject("Holder");
    // Room holds the objects itself, while RugRoom holds none and is a copy of Room, so the
    // refusal has to follow the copy to see what lies below it.
    for (const char* name : {"Room", "RugRoom"}) {
        SCOPED_TRACE(name);
        // The pointer is a bare slash because the template's file as a whole is refused and not
        // one value in it.
        const std::string error = std::string("templates/") + name + ".template.json: /: the template '" + name +
                                  "' holds a scene's objects: only a scene file can be a copy of it";
        content.run.ExpectError(error);
        // Counted anew in each round, since both names use the same fixture and the first round's
        // line is already there.
        std::size_t before = content.run.LineCount();
        EXPECT_EQ(Instantiate(AssetDatabase::Get<Template>(name), holder), nullptr);
        EXPECT_EQ(content.run.LinesSince(before), std::vector<std::string>{error});
        // A refused copy leaves nothing behind: the caller gets null, and no part of the template
        // hangs under the holder.
        EXPECT_EQ(holder->ChildCount(), 0u);
    }
}

}  // namespace
}  // namespace simmer::content_test
