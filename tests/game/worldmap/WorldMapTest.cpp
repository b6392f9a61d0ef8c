// The world map: the route search, the walk along it, the stops' glow and
// labels, taps that pick a stop, and the map's stage choice.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Asset.h"
#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/platform/EngineSystems.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/TestRun.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/GameTypes.h"
#include "game/framework/SaveData.h"
#include "game/framework/SceneController.h"
#include "game/framework/SceneData.h"
#include "game/worldmap/MapCamera.h"
#include "game/worldmap/MapStopSaver.h"
#include "game/worldmap/PathManager.h"
#include "game/worldmap/Waypoint.h"
#include "game/worldmap/WaypointUI.h"
#include "game/worldmap/WorldMapController.h"
#include "game/worldmap/WorldMapManager.h"
#include "game/worldmap/WorldMapTypes.h"
#include "tests/game/SceneBuilding.h"

namespace simmer {
namespace {

// The name does several jobs: it is the scene object's name, the key in Network::stops, and the
// stem of the stage asset and scene names, so "Kitchen" leads to "KitchenStage" and
// "KitchenScene".
struct Stop {
    std::string name;
    Vec2 position;
};

// Waypoints in a live scene, linked by "A>B" (one way) and "A-B" (both ways), in list order.
struct Network {
    // Declared first, so it is built before the other members and destroyed after them. Structs
    // that derive from Network can therefore create assets in their own member initialisers.
    testing::TestRun run{InstallEngineSystems};
    Scene* scene = nullptr;
    // Raw pointers to components that sit on the scene's objects; nothing here deletes them. Names
    // have to be unique, since a second stop of the same name would take over the entry.
    std::map<std::string, Waypoint*> stops;

    Network() { RegisterGameTypes(); }

    // May be called again to add stops to the same scene. Links are resolved after the whole list
    // is built, so a link can name a stop further down the list or one from an earlier call.
    void Build(const std::vector<Stop>& list, const std::vector<std::string>& links, SceneObject* parent = nullptr) {
        // A scene set beforehand is kept. MapScene relies on this: it stores the scene under
        // construction first, so that its stops land in that one and not in a new scene.
        if (!scene) scene = &run.NewScene("Map");
        for (const Stop& stop : list) {
            SceneObject* o = scene->CreateObject(stop.name, parent);
            o->transform.SetPosition(stop.position);
            // The tag is what makes the closest-waypoint search consider the object; the component
            // alone is not enough, as the ClosestWaypoint test shows.
            o->tag = Waypoint::kTag;
            stops[stop.name] = o->AddComponent<Waypoint>();
            stops[stop.name]->StageScene = Stage(stop.name);
        }
        for (const std::string& link : links) {
            // For "A>B" the cut is 1, which gives "A" and "B". Each link needs one of the two
            // marks, and a stop's name can contain neither, because the first mark found splits
            // the string.
            const auto cut = link.find_first_of(">-");
            // at() throws on a name that was not built, so a misspelt link breaks the test instead
            // of quietly adding an empty neighbour.
            Waypoint* from = stops.at(link.substr(0, cut));
            Waypoint* to = stops.at(link.substr(cut + 1));
            from->Neighbors.emplace_back(to);
            // The way back is appended as the link is read, so neighbour order follows link order:
            // "A-B" then "B-C" leaves B with A first and C second. Searches with equal keys depend
            // on that order.
            if (link[cut] == '-') to->Neighbors.emplace_back(from);
        }
    }

    // The asset's name is what the log lines show ("Selected stage: KitchenStage"), while
    // SceneName is what a scene has to be registered under to be loaded.
    static SceneData* Stage(const std::string& name) {
        auto* data = Assets::Create<SceneData>(name + "Stage");
        data->SceneName = name + "Scene";
        return data;
    }

    // Turns the found waypoints into names so that a failed comparison is readable. The search
    // leaves its bookkeeping on the waypoints, where Distance() and Previous() can be read
    // afterwards.
    std::vector<std::string> Route(const std::string& start, const std::string& goal) {
        std::vector<std::string> names;
        for (Waypoint* w : PathManager::FindRoute(*stops.at(start), *stops.at(goal))) names.push_back(w->Owner().Name());
        return names;
    }
};

struct RouteCase {
    const char* what;
    std::vector<Stop> stops;
    // The order matters as well as the content: it sets the order in which a waypoint's neighbours
    // are looked at, and so which of two equal ways is found first.
    std::vector<std::string> links;
    const char* start;
    const char* goal;
    std::vector<std::string> route;  // empty: no route
};

TEST(RouteSearch, FollowsTheOneWayLinksAndKeepsTheFirstWayFoundToEachWaypoint) {
    // B and D mirror each other across the line from A to C, so both ways round measure 14.14 +
    // 14.14. The two cases that use this differ just in the order of A's links, and that alone
    // flips the answer.
    const std::vector<Stop> diamond{{"A", {0, 0}}, {"B", {10, 10}}, {"D", {10, -10}}, {"C", {20, 0}}};
    // These cases pin the search's behaviour, which is not always the shortest route. In the
    // detour case S-P-N-G measures about 90.14 + 40.31 + 50 = 180.45, while S-Q-N-G would be about
    // 12.81 + 40.79 + 50 = 103.60, and the longer one is expected.
    const std::vector<RouteCase> cases = {
        {"a link counts from the waypoint that lists it", {{"B", {0, 0}}, {"C", {10, 0}}}, {"B>C"}, "B", "C",
         {"B", "C"}},
        {"and not back", {{"B", {0, 0}}, {"C", {10, 0}}}, {"B>C"}, "C", "B", {}},
        {"the smaller key wins", {{"A", {0, 0}}, {"B", {10, 4}}, {"D", {10, -12}}, {"C", {20, 0}}},
         {"A>D", "A>B", "D>C", "B>C"}, "A", "C", {"A", "B", "C"}},
        {"equal keys: the one found first", diamond, {"A>B", "A>D", "B>C", "D>C"}, "A", "C", {"A", "B", "C"}},
        {"equal keys, listed the other way", diamond, {"A>D", "A>B", "B>C", "D>C"}, "A", "C", {"A", "D", "C"}},
        // P is taken out first (it lies by the goal) and finds N by a long way back;
        // the short way to N through Q, found later, does not replace it.
        {"a detour found first is kept",
         {{"S", {0, 0}}, {"P", {90, 5}}, {"Q", {10, -8}}, {"N", {50, 0}}, {"G", {100, 0}}},
         {"S>P", "S>Q", "P>N", "Q>N", "N>G"}, "S", "G", {"S", "P", "N", "G"}},
        {"unreachable", {{"A", {0, 0}}, {"B", {10, 0}}, {"C", {20, 0}}}, {"A-B", "C>A"}, "A", "C", {}},
        {"start equals goal", {{"A", {0, 0}}, {"B", {10, 0}}}, {"A-B"}, "A", "A", {"A"}},
        {"round a cycle", {{"A", {0, 0}}, {"B", {10, 0}}, {"C", {5, 8}}, {"D", {0, 20}}}, {"A>B", "B>C", "C>A", "C>D"},
         "B", "A", {"B", "C", "A"}},
        {"a cycle with no way out ends", {{"A", {0, 0}}, {"B", {10, 0}}, {"C", {5, 8}}, {"D", {0, 20}}},
         {"A>B", "B>C", "C>A", "D>A"}, "A", "D", {}},
        {"a link to itself leads nowhere", {{"A", {0, 0}}, {"B", {10, 0}}}, {"A>A", "A>B"}, "A", "B", {"A", "B"}},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new network for each case, so no distances or previous links from an earlier search
        // can leak into this one.
        Network net;
        net.Build(c.stops, c.links);
        EXPECT_EQ(net.Route(c.start, c.goal), c.route);
        // Without a route there is no length to compare, and front() below must not be called on
        // an empty vector.
        if (c.route.empty()) continue;
        // The goal's bookkeeping is the length of the route found.
        float length = 0;
        // Adds up the segments, starting at the second name. For A, B, C in the smaller-key case
        // that is 10.77 + 10.77 = 21.54. When start equals goal the loop does not run, and the
        // goal's distance has to be 0.
        for (std::size_t i = 1; i < c.route.size(); ++i) {
            length += Vec2::Distance(net.stops.at(c.route[i - 1])->GetTransform().Position(),
                                     net.stops.at(c.route[i])->GetTransform().Position());
        }
        EXPECT_FLOAT_EQ(net.stops.at(c.goal)->Distance(), length);
        // The start ends the chain of previous links. In the self-link case A lists itself as a
        // neighbour, and its Previous still has to stay null.
        EXPECT_EQ(net.stops.at(c.route.front())->Previous(), nullptr);
    }
}

TEST(RouteSearch, MissingAndHiddenWaypointsLeadNowhere) {
    Network net;
    net.Build({{"A", {0, 0}}, {"H", {10, 0}}, {"B", {10, 30}}, {"G", {20, 0}}}, {"A>H", "H>G", "A>B", "B>G"});
    // An empty reference goes in front of the real neighbours, so the search has to step over it
    // before it reaches H.
    net.stops["A"]->Neighbors.insert(net.stops["A"]->Neighbors.begin(), Ref<Waypoint>());
    // The way through H is straight, 20 units long. The way through B is about 63.2, so it is
    // expected just when H is out of reach.
    EXPECT_EQ(net.Route("A", "G"), (std::vector<std::string>{"A", "H", "G"}));
    net.stops["H"]->Owner().SetActive(false);  // a locked stop, hidden by its label
    EXPECT_EQ(net.Route("A", "G"), (std::vector<std::string>{"A", "B", "G"}));
}

TEST(ClosestWaypoint, IsTheNearestActiveOneAndTheFirstOfEquals) {
    Network net;
    net.Build({{"Left", {-10, 0}}, {"Right", {10, 0}}, {"Far", {100, 0}}}, {});
    // Left and Right are both 10 away from the origin; Left was built first and wins the tie.
    EXPECT_EQ(PathManager::FindClosestWaypoint({0, 0}), net.stops["Left"]);
    // From (9, 1) Right is about 1.4 away and Left about 19.
    EXPECT_EQ(PathManager::FindClosestWaypoint({9, 1}), net.stops["Right"]);
    net.stops["Left"]->Owner().SetActive(false);
    EXPECT_EQ(PathManager::FindClosestWaypoint({0, 0}), net.stops["Right"]);
    // Objects without the waypoint tag are not waypoints to the search.
    net.stops["Right"]->Owner().tag.clear();
    EXPECT_EQ(PathManager::FindClosestWaypoint({0, 0}), net.stops["Far"]);
    net.stops["Far"]->Owner().SetActive(false);
    // With each stop either inactive or untagged there is nothing left to find: the answer is null
    // and a log line says so, which callers have to allow for.
    EXPECT_EQ(PathManager::FindClosestWaypoint({0, 0}), nullptr);
    EXPECT_TRUE(net.run.Logged("Closest waypoint is null."));
}

// A walker on A of the network A (0, 0) - B (10, 0) - C (10, 5), at 5 units a second.
struct Walk : Network {
    PathManager* walker = nullptr;
    Walk() {
        // The walk from A to B takes 10 / 5 = 2 seconds and the one from B to C takes 1. The base
        // class has been constructed by now, so Build is free to use the run.
        Build({{"A", {0, 0}}, {"B", {10, 0}}, {"C", {10, 5}}}, {"A-B", "B-C"});
        SceneObject* o = scene->CreateObject("Walker");
        walker = o->AddComponent<PathManager>();
        walker->MoveSpeed = 5;
        // One frame passes here, so each test starts with a walker that has already had its first
        // frame.
        run.Step();
    }
    Vec2 Position() const { return walker->GetTransform().Position(); }
    // Quarter-second frames keep every sum exact.
    void Frames(int n) {
        // Steps the engine directly in order to choose the frame's length. At 5 units a second
        // each frame covers 1.25 units, which a float holds exactly, so the tests can compare
        // positions with plain equality.
        for (int i = 0; i < n; ++i) run.engine().Step(0.25f);
    }
};

TEST(PathWalk, EachSegmentTakesItsLengthOverTheSpeedAndEndsExactlyOnItsPoint) {
    Walk walk;
    ASSERT_TRUE(walk.walker->NavigateTo({10, 5}));
    EXPECT_EQ(walk.walker->LastNode(), walk.stops["C"]);
    // The route begins with the point the character already stands on. That first entry is why one
    // frame goes by before any movement.
    EXPECT_EQ(walk.walker->RemainingRoute(), (std::vector<Vec2>{{0, 0}, {10, 0}, {10, 5}}));
    walk.Frames(1);  // the first point is where it stands: it sets out next frame
    EXPECT_EQ(walk.Position(), Vec2(0, 0));
    // Four frames of 1.25 units make 5, half of the way to B.
    walk.Frames(4);  // one of the two seconds of the 10 units to B
    EXPECT_EQ(walk.Position(), Vec2(5, 0));
    walk.Frames(4);
    EXPECT_EQ(walk.Position(), Vec2(10, 0));
    walk.Frames(1);  // a pause of one frame at each point
    EXPECT_EQ(walk.Position(), Vec2(10, 0));
    walk.Frames(2);  // half of the second it takes for the 5 units to C
    EXPECT_EQ(walk.Position(), Vec2(10, 2.5f));
    walk.Frames(2);
    EXPECT_EQ(walk.Position(), Vec2(10, 5));
    // Reaching the last point uses up the frame. The walk counts as over on the frame after it, so
    // code that waits for the end sees it one frame later than the position.
    EXPECT_TRUE(walk.walker->IsWalking());
    walk.Frames(1);
    EXPECT_FALSE(walk.walker->IsWalking());
    // Further frames must not carry the character beyond the end point.
    walk.Frames(4);
    EXPECT_EQ(walk.Position(), Vec2(10, 5));
}

TEST(PathWalk, ANewRouteSetsOutFromWhereTheCharacterStandsAndStopHoldsItThere) {
    Walk walk;
    ASSERT_TRUE(walk.walker->NavigateTo({10, 0}));
    // One frame to leave the first point, then four of 1.25 units: x is 5.
    walk.Frames(5);
    ASSERT_EQ(walk.Position(), Vec2(5, 0));
    // Half way along A to B, sent back to A: no jump, it turns round where it is.
    ASSERT_TRUE(walk.walker->NavigateTo({0, 0}));
    // The new route also spends its first frame on its starting point, which is now (5, 0) and not
    // a waypoint.
    walk.Frames(1);
    EXPECT_EQ(walk.Position(), Vec2(5, 0));
    walk.Frames(1);
    // One moving frame back towards A: 5 - 1.25 = 3.75.
    EXPECT_EQ(walk.Position(), Vec2(3.75f, 0));
    walk.walker->Stop();
    EXPECT_FALSE(walk.walker->IsWalking());
    walk.Frames(4);
    EXPECT_EQ(walk.Position(), Vec2(3.75f, 0));
}

TEST(PathWalk, FromNearItsClosestStopItStepsOntoIt) {
    Walk walk;
    // Both the character at (1, 1) and the target at (0.5, 0) have A as their closest stop, so the
    // route is A alone. The character still has to cover the 1.41 units to A, about 0.3 seconds at
    // this speed.
    walk.walker->GetTransform().SetPosition({1, 1});
    ASSERT_TRUE(walk.walker->NavigateTo({0.5f, 0}));
    walk.run.RunFor(2);
    EXPECT_EQ(walk.Position(), Vec2(0, 0));
}

TEST(PathWalk, NoRouteLeavesTheCharacterWhereItIsAndSaysWhy) {
    Walk walk;
    // The second Build adds to the walker's scene. The new link leads away from Island and none
    // leads to it, so a route from A cannot end there.
    walk.Build({{"Island", {10, 40}}}, {"Island>C"});
    EXPECT_FALSE(walk.walker->NavigateTo({10, 40}));
    EXPECT_FALSE(walk.walker->IsWalking());
    EXPECT_TRUE(walk.run.Logged("No route from A to Island: the one-way links from A do not lead there"));
    // Two seconds pass, enough to have covered 10 units if a walk had begun after all.
    walk.Frames(8);
    EXPECT_EQ(walk.Position(), Vec2(0, 0));
}

TEST(PathWalk, TheHomeWaypointNeitherAnswersTapsNorGlows) {
    Network net;
    net.Build({{"Home", {0, 0}}}, {});
    auto* collider = net.stops["Home"]->Owner().AddComponent<CircleCollider2D>();
    auto* walker = net.scene->CreateObject("Walker")->AddComponent<PathManager>();
    // The home stop is named before the first frame, and the collider is expected to be off once
    // that frame has run. Both halves of the test's name are checked through that one collider.
    walker->SetStartNode(&net.stops["Home"]->Owner());
    net.run.Step();
    EXPECT_FALSE(collider->Enabled());
}

// A stop with a normal and a glowing look, and a box to move colliders of any layer onto it.
struct GlowingStop : Network {
    // Two separate assets, so the tests can tell the looks apart by comparing pointers.
    Sprite* normal = Assets::Create<Sprite>("Stop");
    Sprite* glow = Assets::Create<Sprite>("StopGlow");
    SpriteRenderer* renderer = nullptr;

    GlowingStop() {
        Build({{"Stop", {0, 0}}}, {});
        SceneObject& o = stops["Stop"]->Owner();
        renderer = o.AddComponent<SpriteRenderer>();
        renderer->sprite = normal;
        stops["Stop"]->GlowSprite = glow;
        o.AddComponent<CircleCollider2D>()->isTrigger = true;
        o.GetComponent<CircleCollider2D>()->radius = 40;
    }
    // Starts 500 units away. With radii of 40 and 10 the circles touch when their centres are
    // within 50 of each other, so a mover is well clear until a test places it at the stop.
    SceneObject* Mover(const std::string& name, int layer) {
        SceneObject* o = scene->CreateObject(name);
        o->layer = layer;
        o->transform.SetPosition({500, 0});
        o->AddComponent<CircleCollider2D>()->radius = 10;
        return o;
    }
    // Gives the physics time to notice that an object was moved by hand before the sprite is read.
    void Settle() { run.Step(4); }
};

TEST(WaypointGlow, ShowsTheGlowWhileAWalkingCharacterTouchesItAndOnlyThen) {
    GlowingStop stop;
    SceneObject* walker = stop.Mover("Walker", kCharacterLayer);
    SceneObject* other = stop.Mover("Crate", 0);
    stop.Settle();
    EXPECT_EQ(stop.stops["Stop"]->Owner().tag, "Waypoint");

    // The crate sits right on the stop, so its layer is the one reason left for the stop to stay
    // dark.
    other->transform.SetPosition({0, 0});
    stop.Settle();
    EXPECT_EQ(stop.renderer->sprite, stop.normal) << "another layer does not light it";

    walker->transform.SetPosition({10, 0});
    stop.Settle();
    EXPECT_EQ(stop.renderer->sprite, stop.glow);
    // The walker is still 10 units from the centre. If leaving were handled without checking the
    // layer, the crate's exit would switch the glow off here.
    other->transform.SetPosition({500, 0});
    stop.Settle();
    EXPECT_EQ(stop.renderer->sprite, stop.glow) << "another layer leaving does not put it out";

    // Two walkers: it stays lit until the last one has left.
    SceneObject* second = stop.Mover("Second", kCharacterLayer);
    second->transform.SetPosition({-10, 0});
    stop.Settle();
    // The first walker leaves while the second stays at (-10, 0). A plain on/off flag would go
    // dark now, so the stop has to keep track of how many are touching it.
    walker->transform.SetPosition({500, 0});
    stop.Settle();
    EXPECT_EQ(stop.renderer->sprite, stop.glow);
    second->transform.SetPosition({500, 0});
    stop.Settle();
    EXPECT_EQ(stop.renderer->sprite, stop.normal);
}

// Labels: each shows its stop's name; a locked stop is hidden with its label.
TEST(WaypointLabel, ShowsTheNameAndHidesALockedStop) {
    Network net;
    net.Build({{"Market", {0, 0}}, {"Fiesta", {100, 0}}}, {"Market-Fiesta"});
    // The label's place on the screen depends on where the camera shows the stop, so the scene
    // needs a camera.
    net.scene->CreateObject("Camera")->AddComponent<Camera>();
    std::map<std::string, Text*> texts;
    for (const char* name : {"Market", "Fiesta"}) {
        Waypoint* stop = net.stops[name];
        stop->DisplayName = std::string(name) + " Stop";
        SceneObject* label = net.scene->CreateObject("Label", &stop->Owner());
        label->AddComponent<Canvas>();
        SceneObject* plate = net.scene->CreateObject("Plate", label);
        plate->AddComponent<UiRect>()->size = {300, 60};
        SceneObject* textObject = net.scene->CreateObject("Name", plate);
        auto* textRect = textObject->AddComponent<UiRect>();
        // Anchors from (0, 0) to (1, 1) stretch the text over its plate, so the text's laid-out
        // rectangle can stand for the plate's further down.
        textRect->anchorFrom = {0, 0};
        textRect->anchorTo = {1, 1};
        texts[name] = textObject->AddComponent<Text>();
        stop->Owner().AddComponent<WaypointUI>()->waypointNameText = texts[name];
    }
    // Locked before the first frame, so the label components first run with the lock already in
    // place.
    net.stops["Fiesta"]->SetLocked(true);
    net.run.Step();
    EXPECT_EQ(texts["Market"]->text, "Market Stop");
    EXPECT_TRUE(net.stops["Market"]->Owner().ActiveInHierarchy());
    EXPECT_FALSE(net.stops["Fiesta"]->Owner().ActiveInHierarchy());
    // The label, its plate with it, stands under its stop on the screen: the world's origin is the screen's middle.
    EXPECT_EQ(texts["Market"]->Owner().Parent()->transform.Position(), Vec2(540, 860));
    // The plate is 300 by 60 and centred on (540, 860), so its corner is at 540 - 150 = 390 and
    // 860 - 30 = 830.
    EXPECT_EQ(texts["Market"]->GetTransform().LaidOutRect(), (Rect{390, 830, 300, 60}));
    // The point is exactly where Fiesta stands, but hidden stops do not count, so Market is the
    // closest although it is 100 units away.
    EXPECT_EQ(PathManager::FindClosestWaypoint({100, 0}), net.stops["Market"]);
}

// The map: a camera over the world's origin, stops under a panel, each with a
// label and a trigger, and the character on the first stop.
struct MapScene : Network {
    SceneObject* panel = nullptr;
    SceneObject* character = nullptr;
    WorldMapController* controller = nullptr;
    PathManager* walker = nullptr;
    WorldMapManager* manager = nullptr;
    int entered = 0;

    // `adjust` runs once everything is built, before any of it gets its calls.
    void Load(const std::vector<Stop>& list, const std::vector<std::string>& links, bool withPanel = true,
              const std::function<void()>& adjust = {}) {
        // The scene is filled inside the callback, so components can be wired to each other before
        // any of them runs.
        testing::LoadBuiltScene(run, "Map", [&](Scene& s) {
            // Has to come before Build, which would otherwise make a scene of its own.
            scene = &s;
            s.CreateObject("Camera")->AddComponent<Camera>();
            panel = s.CreateObject("Waypoints");
            Build(list, links, panel);
            for (const Stop& stop : list) {
                SceneObject& o = stops[stop.name]->Owner();
                o.AddComponent<CircleCollider2D>()->radius = 40;
                o.GetComponent<CircleCollider2D>()->isTrigger = true;
                o.AddComponent<WaypointUI>();
            }
            SceneObject* rock = s.CreateObject("Rock");
            rock->transform.SetPosition({0, -400});
            rock->AddComponent<CircleCollider2D>()->radius = 40;

            character = s.CreateObject("Character");
            character->layer = kCharacterLayer;
            // The first stop in the list is the character's starting place, so the order a test
            // passes its stops in decides where the walk begins.
            character->transform.SetPosition(list.front().position);
            character->AddComponent<CircleCollider2D>()->radius = 10;
            walker = character->AddComponent<PathManager>();
            // Fast enough that walks end well within the tests' five-second limits: the 600 units
            // from Market to Kitchen take 1.2 seconds.
            walker->MoveSpeed = 500;
            controller = character->AddComponent<WorldMapController>();
            controller->LayerMask = 1;
            // Counts arrivals at stops. Tests wait for this number to rise instead of guessing how
            // many frames a walk takes.
            controller->OnWaypointEnter.AddListener([this] { ++entered; });
            manager = s.CreateObject("Map")->AddComponent<WorldMapManager>();
            // Without the panel the manager has no stops to look through, which is the fault one
            // of the later tests needs.
            if (withPanel) manager->wayPointPanel = panel;
            if (adjust) adjust();
        });
        run.Step();
    }

    // Holds while the camera looks at the world's origin: (300, 300) is then at (840, 1260) on the
    // screen. Once the camera can move, ScrollingMap::OnScreen has to be used instead.
    static Vec2 ScreenOf(Vec2 world) { return world + Vec2(540, 960); }
    // Press and release fall in separate frames, because the tap is taken on the release.
    void Tap(Vec2 world) {
        Input::PressPointer(ScreenOf(world));
        run.Step();
        Input::ReleasePointer(ScreenOf(world));
        run.Step();
    }
    Vec2 Position() const { return character->transform.Position(); }
};

// Market to Kitchen is 600 units, Market to Street 400, and Kitchen straight to Street about 721.
// That last link is one way, so from Street the way to Kitchen goes through Market.
const std::vector<Stop> kVillage{{"Market", {-300, 300}}, {"Kitchen", {300, 300}}, {"Street", {-300, -100}}};
const std::vector<std::string> kVillageLinks{"Market-Kitchen", "Market-Street", "Kitchen>Street"};

TEST(WorldMap, ATapOnAStopWalksThereAndArrivalSelectsItsStage) {
    MapScene map;
    map.Load(kVillage, kVillageLinks);
    const std::size_t from = map.run.LineCount();
    // About 14 units off the stop's centre and inside its radius of 40. The walk must still end on
    // the stop's own point, not where the finger was.
    map.Tap({310, 290});
    EXPECT_FALSE(map.controller->CanAct());
    // A second tap while walking is not taken.
    map.Tap({-300, -100});
    ASSERT_TRUE(map.run.RunUntil([&] { return map.entered > 0; }, 5));
    EXPECT_EQ(map.Position(), Vec2(300, 300));
    // The whole list is compared, so a trace of the second tap, such as a line with "Street",
    // would fail the test.
    EXPECT_EQ(map.run.LinesSince(from), (std::vector<std::string>{"Kitchen", "Selected stage: KitchenStage"}));
    EXPECT_EQ(map.manager->SelectedStage(), map.stops["Kitchen"]->StageScene);
    EXPECT_FALSE(map.walker->IsWalking());

    // Taps wait for the stage panel's controls.
    map.Tap({-300, -100});
    map.run.RunFor(1);
    EXPECT_EQ(map.Position(), Vec2(300, 300));
    // Arrival leaves the taps switched off, even though the walk is over, until the controls are
    // handed back. The tap on Street before this line is therefore lost, and the same tap after it
    // works.
    map.controller->EnableAction();
    map.Tap({-300, -100});
    ASSERT_TRUE(map.run.RunUntil([&] { return map.entered > 1; }, 5));
    EXPECT_EQ(map.Position(), Vec2(-300, -100));
    EXPECT_EQ(map.run.CountLogged("Selected stage: StreetStage"), 1u);
}

// From x 1000.1 to 0.3, the last step of the straight line lands 0.0000122 short in
// float arithmetic: too far for arrival to be told, were the end not placed exactly.
// A stop's name plate stands for its stop: a tap on it walks there, and the
// stage panel then names the stop it offers to go in to.
TEST(WorldMap, ATapOnAStopsNamePlateWalksThereAndThePanelNamesTheStop) {
    MapScene map;
    Text* panelLine = nullptr;
    // The label and the panel line are attached in the callback, so they are in place before the
    // first frame.
    map.Load(kVillage, kVillageLinks, true, [&] {
        Waypoint* kitchen = map.stops["Kitchen"];
        kitchen->DisplayName = "Lola's Kitchen";
        SceneObject* label = map.scene->CreateObject("Label", &kitchen->Owner());
        label->AddComponent<Canvas>();
        SceneObject* plate = map.scene->CreateObject("Plate", label);
        plate->AddComponent<UiRect>()->size = {300, 76};
        plate->AddComponent<Image>();  // takes presses
        SceneObject* name = map.scene->CreateObject("Name", plate);
        name->AddComponent<UiRect>();
        kitchen->GetComponent<WaypointUI>()->waypointNameText = name->AddComponent<Text>();
        SceneObject* hud = map.scene->CreateObject("Hud");
        hud->AddComponent<Canvas>();
        SceneObject* line = map.scene->CreateObject("StopName", hud);
        line->AddComponent<UiRect>()->offset = {-400, -800};
        panelLine = line->AddComponent<Text>();
        map.manager->stopNameText = panelLine;
    });
    const std::size_t from = map.run.LineCount();
    // The stop's own trigger reaches 40 units, so at 100 below the centre it is not hit. If the
    // character walks, the press must have come through the plate.
    map.Tap({300, 200});  // the plate, 100 under the Kitchen's point
    ASSERT_TRUE(map.run.RunUntil([&] { return map.entered > 0; }, 5));
    EXPECT_EQ(map.Position(), Vec2(300, 300));
    // The lines are the same as for a tap on the stop itself, with the plate's own name nowhere
    // among them.
    EXPECT_EQ(map.run.LinesSince(from), (std::vector<std::string>{"Kitchen", "Selected stage: KitchenStage"}));
    EXPECT_EQ(panelLine->text, "Lola's Kitchen");
}

TEST(WorldMap, ArrivalIsToldWhateverTheStopsCoordinates) {
    MapScene map;
    map.Load({{"Far", {1000.1f, 0}}, {"Near", {0.3f, 0}}}, {"Far>Near"});
    map.Tap({0.3f, 0});
    // The way is 999.8 units long, about 2 seconds at this speed, so the limit of 5 runs out just
    // when arrival is not told at all.
    ASSERT_TRUE(map.run.RunUntil([&] { return map.entered > 0; }, 5));
    EXPECT_EQ(map.Position(), Vec2(0.3f, 0));
    EXPECT_TRUE(map.run.Logged("Selected stage: NearStage"));
}

TEST(WorldMap, TheStopUnderTheCharacterIsSelectedInTheSameFrameWithoutAWalk) {
    MapScene map;
    map.Load(kVillage, kVillageLinks);
    // Ten units from Market's centre, where the character already stands, so there is no distance
    // to walk.
    Input::PressPointer(MapScene::ScreenOf({-290, 300}));
    map.run.Step();
    EXPECT_EQ(map.entered, 0);  // a tap is taken on its release
    Input::ReleasePointer(MapScene::ScreenOf({-290, 300}));
    map.run.Step();
    // The arrival is counted in the very frame of the release, with no wait for a walk to start
    // and end.
    EXPECT_EQ(map.entered, 1);
    EXPECT_TRUE(map.run.Logged("Selected stage: MarketStage"));
    EXPECT_EQ(map.Position(), Vec2(-300, 300));
    EXPECT_FALSE(map.walker->IsWalking());
}

TEST(WorldMap, TapsOnOtherThingsOnlyNameThem) {
    MapScene map;
    map.Load(kVillage, kVillageLinks);
    const std::size_t from = map.run.LineCount();
    map.Tap({0, -400});  // the rock
    map.Tap({0, 0});     // nothing at all
    map.run.RunFor(0.5);
    // The rock has a collider but no waypoint, so its name is logged and nothing follows. The tap
    // on empty ground adds no line.
    EXPECT_EQ(map.run.LinesSince(from), std::vector<std::string>{"Rock"});
    EXPECT_TRUE(map.controller->CanAct());
    EXPECT_EQ(map.Position(), Vec2(-300, 300));
}

TEST(WorldMap, APressOnAControlIsNotATapOnTheMap) {
    MapScene map;
    map.Load(kVillage, kVillageLinks);
    SceneObject* hud = map.scene->CreateObject("Hud");
    hud->AddComponent<Canvas>();
    SceneObject* button = map.scene->CreateObject("Button", hud);
    auto* rect = button->AddComponent<UiRect>();
    // The button covers world points from 200 to 400 on both axes, so it lies right over the
    // Kitchen stop.
    rect->offset = {300, 300};
    rect->size = {200, 200};
    button->AddComponent<Image>();
    map.Tap({300, 300});
    map.run.RunFor(1);
    EXPECT_EQ(map.Position(), Vec2(-300, 300));
    // Not even the name is logged: the press stops at the control before the map looks for what
    // lies under it.
    EXPECT_FALSE(map.run.Logged("Kitchen"));
}

TEST(WorldMap, AStopTheLinksDoNotReachLeavesTheCharacterAndTakesTheNextTap) {
    MapScene map;
    // From the street there is no way back up: the slide goes one way.
    std::vector<Stop> village = kVillage;
    // Street comes first, so the character starts there. Both links lead out of Kitchen, so Street
    // has no way out.
    map.Load({village[2], village[0], village[1]}, {"Kitchen>Market", "Kitchen>Street"});
    map.Tap({300, 300});
    map.run.RunFor(1);
    EXPECT_EQ(map.Position(), Vec2(-300, -100));
    EXPECT_TRUE(map.run.Logged("No route from Street to Kitchen: the one-way links from Street do not lead there"));
    // A tap that finds no route must leave the taps switched on; otherwise the map would be stuck,
    // with no arrival to follow.
    EXPECT_TRUE(map.controller->CanAct());
    EXPECT_EQ(map.entered, 0);
    // The next tap is taken: the character's own stop.
    map.Tap({-300, -100});
    EXPECT_EQ(map.entered, 1);
    EXPECT_TRUE(map.run.Logged("Selected stage: StreetStage"));
}

TEST(WorldMap, AWalkStoppedOnTheWayArrivesNowhereAndTakesTheNextTap) {
    MapScene map;
    map.Load(kVillage, kVillageLinks);
    map.Tap({300, 300});
    // About 200 of the 600 units to Kitchen are done at 0.4 seconds, so the character stops
    // between the two.
    map.run.RunFor(0.4);
    map.walker->Stop();
    // Longer than the 1.2 seconds the whole walk would have taken, so a late arrival would show up
    // here.
    map.run.RunFor(2);
    EXPECT_EQ(map.entered, 0);
    EXPECT_FALSE(map.run.LoggedContaining("Selected stage"));
    EXPECT_TRUE(map.controller->CanAct());
    // From around x = -100, Market is the closest stop, at about 200 units against 400 for
    // Kitchen. The new route is Market alone, and the character walks back to it.
    map.Tap({-300, 300});
    ASSERT_TRUE(map.run.RunUntil([&] { return map.entered > 0; }, 5));
    EXPECT_EQ(map.Position(), Vec2(-300, 300));
}

TEST(WorldMap, TheGoButtonLoadsTheSelectedStageThroughTheSceneFlow) {
    MapScene map;
    // Registered under the SceneName that Network::Stage gives the Kitchen's stage; the load looks
    // the scene up by that name.
    SceneManager::RegisterScene("KitchenScene", [](Scene& s) { s.CreateObject("Pot"); });
    map.run.ExpectError("SceneController: No scene to load");
    Scene& persistent = map.run.NewScene("Persistent");
    // A short fade, so the load is under way within the half second the test lets pass.
    persistent.CreateObject("SceneController")->AddComponent<SceneController>()->fadeDuration = 0.1f;
    map.Load(kVillage, kVillageLinks);
    map.manager->LoadSelectedStage();
    EXPECT_TRUE(map.run.Logged("Map: No stage selected to load"));
    map.Tap({300, 300});
    ASSERT_TRUE(map.run.RunUntil([&] { return map.entered > 0; }, 5));
    // Counted after the stage is chosen, so the lines of the tap and the walk are left out of the
    // comparison.
    const std::size_t from = map.run.LineCount();
    map.manager->LoadSelectedStage();
    map.run.RunFor(0.5);
    const auto lines = map.run.LinesSince(from);
    // An ASSERT, because the two reads below would go out of bounds on a shorter list.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "KitchenScene");
    EXPECT_EQ(lines[1], "Loading scene KitchenScene");
}

// Faults in a map's authored values: each said once, under the object's name, and the map still plays.
TEST(WorldMapFaults, EachIsReportedOnceAndTheMapStaysUsable) {
    MapScene map;
    map.run.ExpectError("Kitchen: Neighbor 0 is missing; the route search leaves it out");
    map.run.ExpectError("Market: Neighbor 0 is the waypoint itself; the route search leaves it out");
    map.run.ExpectError("Street: No stage scene; arriving here selects no stage");
    map.Load(kVillage, {"Market>Market", "Market-Kitchen", "Market-Street", "Kitchen>Street"}, true, [&] {
        // Put at the front because the expected message names the neighbour by its index, 0.
        // "Market>Market" is the first link for the same reason.
        map.stops["Kitchen"]->Neighbors.insert(map.stops["Kitchen"]->Neighbors.begin(), Ref<Waypoint>());
        map.stops["Street"]->StageScene = nullptr;
    });
    // The path is Kitchen, Street, Market, Street. Street is reached twice, so a report made on
    // each arrival would be counted twice. Market comes right before the end, so a stage is
    // selected that the last arrival has to clear.
    for (const Vec2 tap : {Vec2(300, 300), Vec2(-300, -100), Vec2(-300, 300), Vec2(-300, -100)}) {
        map.Tap(tap);
        ASSERT_TRUE(map.run.RunUntil([&] { return !map.walker->IsWalking(); }, 5));
        map.run.Step();
        // Each arrival switches the taps off, so without this the next tap in the loop would be
        // ignored.
        map.controller->EnableAction();
    }
    EXPECT_EQ(map.Position(), Vec2(-300, -100));
    // Arriving at the stop with no stage cleared the choice: "go" loads nothing.
    EXPECT_EQ(map.manager->SelectedStage(), nullptr);
    const auto errors = map.run.ErrorLines();
    EXPECT_EQ(errors.size(), 3u);
    EXPECT_EQ(map.run.CountLogged("Street: No stage scene; arriving here selects no stage"), 1u);
}

TEST(WorldMapFaults, AManagerWithNoPanelSaysSoOnceAndSelectsNothing) {
    MapScene map;
    map.run.ExpectError("Map: No waypoints in list");
    map.Load(kVillage, kVillageLinks, false);
    map.Tap({300, 300});
    // Walking and arriving belong to the controller and do not need the panel; what is lost is the
    // choice of stage.
    ASSERT_TRUE(map.run.RunUntil([&] { return map.entered > 0; }, 5));
    EXPECT_EQ(map.manager->SelectedStage(), nullptr);
    EXPECT_FALSE(map.run.LoggedContaining("Selected stage"));
    EXPECT_EQ(map.run.CountLogged("Map: No waypoints in list"), 1u);
}

// The map's camera, on a map from y 0 down to -500: it follows the character
// and never looks past those bounds; a press that wanders is a drag.
struct ScrollingMap : MapScene {
    MapCamera* camera = nullptr;
    MapStopSaver* saver = nullptr;
    SaveData* save = nullptr;

    // Hides MapScene::Load and passes it the camera and saver wiring. The caller's adjust runs
    // last, so it can change anything set up here.
    void Load(const std::function<void()>& adjust = {}) {
        MapScene::Load(kVillage, kVillageLinks, true, [&] {
            camera = scene->Find("Camera")->AddComponent<MapCamera>();
            camera->target = character;
            camera->minY = -500;
            camera->maxY = 0;
            save = Assets::Create<SaveData>("Save");
            // Sits on the manager's object "Map", which is why the saver's warnings begin with
            // "Map:".
            saver = scene->Find("Map")->AddComponent<MapStopSaver>();
            saver->saveData = save;
            saver->character = character;
            saver->startStop = stops["Market"];
            saver->mapCamera = camera;
            if (adjust) adjust();
        });
    }
    float CameraY() const { return camera->GetTransform().Position().y; }
    // Where a world point shows on the screen now that the camera may have moved.
    Vec2 OnScreen(Vec2 world) const { return world - camera->GetTransform().Position() + Vec2(540, 960); }
    void TapOnScreen(Vec2 world) {
        Input::PressPointer(OnScreen(world));
        run.Step();
        Input::ReleasePointer(OnScreen(world));
        run.Step();
    }
};

TEST(MapCamera, GlidesAfterTheCharacterAndStopsAtEitherEdge) {
    struct Case {
        float from, to, cameraAt;
    };
    // Each row gives the character's old and new height and where the camera must end. A target of
    // -2000 is held at -500 and one of 900 at 0; the other two lie inside the bounds and are
    // reached as they are.
    for (const Case c : {Case{0, -300, -300}, Case{-300, -2000, -500}, Case{-300, 900, 0}, Case{-450, -120, -120}}) {
        SCOPED_TRACE(::testing::Message() << c.from << " to " << c.to);
        ScrollingMap map;
        map.Load();
        map.character->transform.SetPosition({0, c.from});
        // Snapping skips the glide, so each row starts from a known, already clamped height.
        map.camera->SnapToTarget();
        EXPECT_EQ(map.CameraY(), math::Clamp(c.from, -500.0f, 0.0f));
        map.character->transform.SetPosition({0, c.to});
        map.run.Step();
        // One frame in it is on its way, neither still nor there.
        const float first = map.CameraY();
        EXPECT_GT(std::abs(first - math::Clamp(c.from, -500.0f, 0.0f)), 0.0f);
        EXPECT_GT(std::abs(first - c.cameraAt), 1.0f);
        map.run.RunFor(3);
        // Exact equality: the glide has to finish on its target and not just come closer and
        // closer to it.
        EXPECT_EQ(map.CameraY(), c.cameraAt);
    }
}

TEST(MapCamera, APressThatWandersPastTheAllowanceDragsTheMapAndWalksNobody) {
    struct Case {
        Vec2 wander;
        bool walks;
    };
    const float edge = MapCamera::kDragPixels;
    // The allowance is a distance and includes its own edge. Moving 0.6 of it on both axes is
    // about 0.85 in a straight line and still a tap, although the two parts add up to 1.2. Exactly
    // the allowance is a tap too, and one pixel more is a drag.
    for (const Case c : {Case{{0, 0}, true}, Case{{-edge * 0.6f, edge * 0.6f}, true}, Case{{0, edge}, true},
                         Case{{0, edge + 1}, false}, Case{{edge + 1, 0}, false}, Case{{0, 300}, false}}) {
        SCOPED_TRACE(::testing::Message() << c.wander.x << "," << c.wander.y);
        ScrollingMap map;
        map.Load();
        const Vec2 kitchen = map.OnScreen({300, 300});
        Input::PressPointer(kitchen);
        map.run.Step();
        Input::MovePointer(kitchen + c.wander);
        map.run.Step();
        Input::ReleasePointer(kitchen + c.wander);
        map.run.Step();
        EXPECT_EQ(map.run.Logged("Kitchen"), c.walks);
        EXPECT_EQ(map.walker->IsWalking(), c.walks);
        if (!c.walks) {
            // The map went with the finger, as far as its bottom edge lets it.
            EXPECT_EQ(map.CameraY(), math::Clamp(-c.wander.y, -500.0f, 0.0f));
            EXPECT_TRUE(map.controller->CanAct());
        }
    }
}

TEST(MapCamera, AfterADragTheStopsUnderTheFingerAreTheOnesTapped) {
    ScrollingMap map;
    map.Load();
    Input::PressPointer({540, 600});
    map.run.Step();
    // The finger goes up by 400 pixels, so the camera goes down to -400, which is inside the
    // bounds.
    Input::MovePointer({540, 1000});
    map.run.Step();
    Input::ReleasePointer({540, 1000});
    map.run.Step();
    ASSERT_EQ(map.CameraY(), -400);
    // The camera holds where the drag left it while the character stands still.
    map.run.RunFor(1);
    EXPECT_EQ(map.CameraY(), -400);
    map.TapOnScreen({-300, -100});
    ASSERT_TRUE(map.run.RunUntil([&] { return map.entered > 0; }, 5));
    EXPECT_TRUE(map.run.Logged("Selected stage: StreetStage"));
    // Once the character set off the camera went back to following it.
    map.run.RunFor(3);
    // The character now stands on Street at y -100, which the camera can reach without meeting an
    // edge.
    EXPECT_EQ(map.CameraY(), -100);
}

TEST(MapStopSaver, TheMapOpensAtTheStopLastSavedOrElseAtTheStart) {
    struct Case {
        const char* saved;  // null: nothing saved yet
        bool lockStreet;
        Vec2 opensAt;
        const char* warning;
    };
    const Vec2 market{-300, 300};
    for (const Case c : {Case{nullptr, false, market, nullptr}, Case{"Kitchen", false, {300, 300}, nullptr},
                         Case{"Street", false, {-300, -100}, nullptr},
                         Case{"Street", true, market, "Map: The saved stop 'Street' is locked; the map opens at the start stop"},
                         Case{"Bakery", false, market,
                              "Map: The saved stop 'Bakery' is not on the map; the map opens at the start stop"}}) {
        SCOPED_TRACE(c.saved ? c.saved : "nothing saved");
        ScrollingMap map;
        map.Load([&] {
            if (c.lockStreet) map.stops["Street"]->SetLocked(true);
            // Somewhere off every stop, so that only the saver can put it on one.
            map.character->transform.SetPosition({0, -300});
        });
        // Saved after the map is built but before the load event is raised, since the event is
        // what makes the saver look.
        if (c.saved) map.save->Save(map.saver->Key(), c.saved);
        SceneController::AfterSceneLoad().Raise();
        map.run.Step();
        // With nothing saved the character stays where the test put it, at (0, -300), so opensAt
        // is not used in that row.
        EXPECT_EQ(map.Position(), c.saved ? c.opensAt : Vec2(0, -300));
        if (c.saved) {
            // One frame is too short for a glide, as the MapCamera test shows, so the camera must
            // have been put there at once.
            EXPECT_EQ(map.CameraY(), math::Clamp(c.opensAt.y, -500.0f, 0.0f));
        }
        EXPECT_EQ(map.run.LoggedContaining("The saved stop"), c.warning != nullptr);
        if (c.warning) {
            EXPECT_TRUE(map.run.Logged(c.warning));
        }
    }
}

TEST(MapStopSaver, SavesTheStopTheCharacterLeftFromAsTheSceneUnloads) {
    ScrollingMap map;
    map.Load();
    map.TapOnScreen({-300, -100});
    ASSERT_TRUE(map.run.RunUntil([&] { return map.entered > 0; }, 5));
    // The test raises the event itself, so the saver can be checked without a real scene change.
    SceneController::BeforeSceneUnload().Raise();
    std::string saved;
    ASSERT_TRUE(map.save->Load(map.saver->Key(), saved));
    EXPECT_EQ(saved, "Street");
}

TEST(MapStopSaver, StopsOpenWhenTheMapWasLeftOpenAgainWithTheCharacterOnOne) {
    ScrollingMap map;
    map.Load();
    map.run.Step();
    map.stops["Kitchen"]->SetLocked(true);  // locked while the map is up
    map.TapOnScreen({-300, -100});
    ASSERT_TRUE(map.run.RunUntil([&] { return map.entered > 0; }, 5));
    SceneController::BeforeSceneUnload().Raise();
    bool open = false;
    // Load's result says whether the key was there and the flag says what it held; both have to be
    // true.
    EXPECT_TRUE(map.save->Load("MapStopOpen/Street", open) && open);
    // For a locked stop the key itself must be absent, not stored as false.
    EXPECT_FALSE(map.save->Load("MapStopOpen/Kitchen", open)) << "a locked stop is not kept as open";

    // The map as its next load finds it: the street locked as authored, the character elsewhere.
    map.stops["Street"]->SetLocked(true);
    map.character->transform.SetPosition({0, -300});
    SceneController::AfterSceneLoad().Raise();
    EXPECT_FALSE(map.stops["Street"]->Locked());
    EXPECT_TRUE(map.stops["Kitchen"]->Locked());
    EXPECT_EQ(map.Position(), Vec2(-300, -100));
    // Street was locked when the event came. If the character were placed before the saved stops
    // are opened, Street would count as locked, and the warning and the start stop would follow.
    // The opening has to come first.
    EXPECT_FALSE(map.run.LoggedContaining("The saved stop"));
}

}  // namespace
}  // namespace simmer
