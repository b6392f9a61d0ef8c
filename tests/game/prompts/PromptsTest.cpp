/*
 * Checks the on-screen prompts from spawning to rating. A spawn zone shows pooled copies of a
 * template, the player or a marker answers them, and the scene-wide listener turns each outcome
 * into events that the fixture records in order. Hand-driven prompts and markers stand in where a
 * test needs an exact outcome or position; the rest runs on simulated time, taps, tilt and swipes.
 * A zone needs one step of the run after it is built, since its copies are looked up among its
 * children after that step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/EngineSystems.h"
#include "tests/game/HudFixture.h"
#include "tests/game/SceneBuilding.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/data/Template.h"
#include "engine/input/Input.h"
#include "engine/testing/TestRun.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/GameTypes.h"
#include "game/framework/PoolManager.h"
#include "game/input/SwipeDetector.h"
#include "game/prompts/ArrowPrompt.h"
#include "game/prompts/InputListener.h"
#include "game/prompts/LinearMarkerController.h"
#include "game/prompts/QuickTimeEventAccelerometer.h"
#include "game/prompts/QuickTimeEventButton.h"
#include "game/prompts/RotatingMarkerController.h"
#include "game/prompts/SpawnZone.h"
#include "game/prompts/SwipeAreaPrompt.h"
#include "game/prompts/TextFeedback.h"
#include "game/prompts/TimerBasedPrompt.h"

namespace simmer {
namespace {

using hud_test::UiObject;

// A prompt the test answers by hand; counts its showings.
class ManualPrompt : public Prompt {
public:
    // Raised through OnObjectReuse, so it counts how often the pool has handed out this copy, not
    // how often the copy was answered.
    int shown = 0;
    void OnObjectReuse() override { ++shown; }
    void Succeed() {
        // The event is raised before the object is switched off, so listeners still see an active
        // prompt.
        OnSuccessfulInput.Invoke();
        Owner().SetActive(false);
    }
    void Fail() {
        OnFailedInput.Invoke();
        Owner().SetActive(false);
    }
};

// A marker the test puts where it likes.
class PlacedMarker : public MarkerController {
public:
    // Moves the marker without telling anyone. The position takes effect when Stop raises the
    // event and a listener reads it.
    void Place(float p) { currentNormalizedPosition = p; }
    void Stop() override { OnMarkerStop.Invoke(this); }
    // Does nothing on purpose, so a reset when the prompt is shown cannot move a marker the test
    // has placed.
    void ResetMarker() override {}
};

// A step's canvas with the scene-wide listener and pool, and a record of the
// listener's events in order.
struct PromptScene {
    // Declared first, so the run is built before the members below and destroyed after them. The
    // pointers that follow do not own what they point to.
    testing::TestRun run{InstallEngineSystems};
    Scene* scene = nullptr;
    SceneObject* canvas = nullptr;
    InputListener* listener = nullptr;
    std::vector<std::string> events;

    PromptScene() {
        RegisterGameTypes();
        scene = &run.NewScene();
        canvas = scene->CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<UiRect>();
        // The pool and the listener are created before any zone, as tests add zones after this
        // constructor has finished.
        scene->CreateObject("Pools")->AddComponent<PoolManager>();
        listener = scene->CreateObject("Listener")->AddComponent<InputListener>();
        // The four events write into one list, which makes their order across events checkable,
        // for example success, end, rated Great. The listeners capture this, so the fixture must
        // not be copied or moved.
        listener->OnSuccess.AddListener([this] { events.push_back("success"); });
        listener->OnFail.AddListener([this] { events.push_back("fail"); });
        listener->OnInputEnd.AddListener([this] { events.push_back("end"); });
        listener->OnEvaluatePrompt.AddListener(
            [this](PromptRating r) { events.push_back(std::string("rated ") + EnumToString(r)); });
    }

    // Hangs a zone below the canvas at the given offset from its centre. Tests that look into the
    // pool with GetChild(0) pass a poolSize of 1, so each spawn is that one copy.
    SpawnZone* Zone(const std::string& name, std::vector<Template*> templates, Vec2 at = {}, int poolSize = 3) {
        SceneObject* o = UiObject(*scene, name, canvas);
        o->GetComponent<UiRect>()->offset = at;
        auto* zone = o->AddComponent<SpawnZone>();
        zone->promptPrefab = std::move(templates);
        zone->poolSize = poolSize;
        return zone;
    }

    // Takes a snapshot of the children in their order. For a zone that has just started, this is
    // also the order in which the copies are first shown.
    std::vector<SceneObject*> Copies(const SceneObject& parent) const {
        std::vector<SceneObject*> copies;
        for (std::size_t i = 0; i < parent.ChildCount(); ++i) copies.push_back(parent.GetChild(i));
        return copies;
    }
};

// Counts the object itself and everything below it, so an object without children gives 1.
std::size_t CountObjects(const SceneObject& o) {
    std::size_t n = 1;
    for (std::size_t i = 0; i < o.ChildCount(); ++i) n += CountObjects(*o.GetChild(i));
    return n;
}

// Adds up the trees below the roots. Comparing two totals shows whether anything was created
// anywhere in the scene, not just under one zone.
std::size_t CountObjects(const Scene& scene) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < scene.RootCount(); ++i) n += CountObjects(*scene.GetRoot(i));
    return n;
}

Template* ManualTemplate(const std::string& name = "Bubble") {
    return Template::FromBuilder(name, [](SceneObject& root) {
        // The offset is deliberately not zero, so a test can tell the template's own place from a
        // spawn point at the zone's centre.
        root.AddComponent<UiRect>()->offset = {40, 50};
        root.AddComponent<ManualPrompt>();
    });
}

// Seven spawns go round three copies. Copy 0 is shown at i = 0, 3 and 6, so at i = 6 its count is
// 6 / 3 + 1 = 3.
TEST(SpawnZone, ReusesItsPooledPromptsOldestFirstWithoutMakingMore) {
    PromptScene s;
    SpawnZone* zone = s.Zone("Zone", {ManualTemplate()});
    s.run.Step();
    std::vector<SceneObject*> copies = s.Copies(zone->Owner());
    ASSERT_EQ(copies.size(), 3u);
    // Taken after the step that fills the pool, so later spawns have to leave the total unchanged.
    const std::size_t objectsAfterSetUp = CountObjects(*s.scene);

    for (int i = 0; i < 7; ++i) {
        // No prompt is answered in this test, so from the fourth spawn on the zone takes back a
        // copy that is still showing.
        zone->Spawn();
        SceneObject* shown = copies[static_cast<std::size_t>(i % 3)];
        EXPECT_TRUE(shown->ActiveSelf()) << i;
        EXPECT_EQ(shown->GetComponent<ManualPrompt>()->shown, i / 3 + 1) << i;
        // Not random: the template's own place.
        EXPECT_EQ(shown->GetComponent<UiRect>()->offset, Vec2(40, 50)) << i;
        s.run.Step();
    }
    EXPECT_EQ(s.Copies(zone->Owner()).size(), 3u);
    EXPECT_EQ(CountObjects(*s.scene), objectsAfterSetUp);
}

// One zone and the seed for its random points. The checks use the Max of each range as the
// greatest distance from the centre on that axis, so {50, 150} may reach 150.
struct ZoneShape {
    const char* what;
    Vec2 at;
    FloatRange horizontal;
    FloatRange vertical;
    std::uint32_t seed;
};

// Covers round, stretched and degenerate zones, near and away from the origin, so a point that
// ignores the zone's offset or mixes up its axes falls outside.
TEST(SpawnZone, RandomSpawnPointsLieInsideTheZone) {
    const ZoneShape shapes[] = {
        {"round", {0, 0}, {100, 100}, {100, 100}, 1},
        {"wide, away from the origin", {-300, 420}, {250, 250}, {40, 40}, 7},
        {"tall", {200, -100}, {30, 30}, {300, 300}, 99},
        {"a vertical line", {120, 0}, {0, 0}, {200, 200}, 3},
        {"ranged scales", {0, 0}, {50, 150}, {20, 80}, 12345},
    };
    for (const ZoneShape& shape : shapes) {
        PromptScene s;
        SpawnZone* zone = s.Zone("Zone", {ManualTemplate()}, shape.at);
        zone->randomSpawnPoint = true;
        zone->horizontalRange = shape.horizontal;
        zone->verticalRange = shape.vertical;
        s.run.Step();
        // Seeded after the set-up step, so random numbers drawn while the scene starts cannot
        // shift the sequence.
        Random::InitState(shape.seed);
        std::vector<Vec2> first;
        bool spread = false;
        for (int i = 0; i < 300; ++i) {
            const Vec2 p = zone->spawnPoint();
            first.push_back(p);
            // The spawn point includes the zone's offset, so it is taken off to measure from the
            // centre.
            const Vec2 d = p - shape.at;
            const float h = shape.horizontal.Max;
            const float v = shape.vertical.Max;
            // A zone without width cannot go through the ellipse formula, which would divide by
            // zero. Its points must keep the zone's x exactly.
            if (h == 0) {
                EXPECT_EQ(p.x, shape.at.x) << shape.what;
            } else {
                // Ellipse test: 1 is the edge. In the zone of 250 by 40, a point 150 across and 32
                // up gives 0.36 + 0.64 = 1. The small surplus allowed is for rounding.
                const float reach = (d.x / h) * (d.x / h) + (d.y / v) * (d.y / v);
                EXPECT_LE(reach, 1.0001f) << shape.what << " at " << p.x << ", " << p.y;
            }
            EXPECT_LE(std::abs(d.y), v + 0.001f) << shape.what;
            // One point beyond half the height is enough. Without this check a zone that returned
            // its centre each time would pass the tests above.
            spread = spread || std::abs(d.y) > v / 2;
        }
        EXPECT_TRUE(spread) << shape.what << ": the points should reach out, not stay at the centre";
        // The same seed gives the same points.
        Random::InitState(shape.seed);
        // Replays the 300 draws in the same order and compares exactly, so spawnPoint may depend
        // on nothing but the random state and the zone.
        for (const Vec2& p : first) EXPECT_EQ(zone->spawnPoint(), p) << shape.what;
    }
}

// The copies are placed under the zone: a random point lands on the screen inside the zone,
// wherever the zone sits in its parent.
TEST(SpawnZone, ARandomSpawnLandsOnTheScreenInsideAZoneAwayFromItsParentsCentre) {
    const ZoneShape shapes[] = {
        {"at the centre", {0, 0}, {0, 0}, {0, 100}, 1},
        {"to the right", {300, 0}, {0, 0}, {0, 100}, 2},
        {"down and to the left", {-250, -400}, {0, 0}, {0, 100}, 3},
        {"a round zone up and to the right", {200, 500}, {80, 80}, {80, 80}, 4},
    };
    for (const ZoneShape& shape : shapes) {
        SCOPED_TRACE(shape.what);
        PromptScene s;
        // Gives the canvas a known size, so its centre is at (540, 960) and expected screen
        // positions can be worked out by hand.
        s.canvas->GetComponent<UiRect>()->size = {1080, 1920};
        SpawnZone* zone = s.Zone("Zone", {ManualTemplate()}, shape.at, 1);
        zone->randomSpawnPoint = true;
        zone->horizontalRange = shape.horizontal;
        zone->verticalRange = shape.vertical;
        s.run.Step();
        Random::InitState(shape.seed);
        // The pool holds one copy, so this pointer is the object shown by each spawn below.
        SceneObject* copy = zone->Owner().GetChild(0);
        const Vec2 centre = zone->Owner().transform.Position();
        // A zone 300 to the right has its centre at (840, 960). Checking this first separates a
        // misplaced zone from a misplaced copy.
        EXPECT_EQ(centre, Vec2(540 + shape.at.x, 960 + shape.at.y));
        for (int i = 0; i < 20; ++i) {
            zone->Spawn();
            // Measured from the zone's own centre. If the zone's offset were applied twice, once
            // by the parent and once in the spawn point, the copy would land 300 too far right in
            // the second case.
            const Vec2 d = copy->transform.Position() - centre;
            const float h = shape.horizontal.Max;
            const float v = shape.vertical.Max;
            if (h == 0) {
                EXPECT_NEAR(d.x, 0, 1e-3f) << "spawn " << i;
                EXPECT_LE(std::abs(d.y), v + 1e-3f) << "spawn " << i;
            } else {
                EXPECT_LE((d.x / h) * (d.x / h) + (d.y / v) * (d.y / v), 1.0001f) << "spawn " << i;
            }
        }
    }
}

// Two different faults: a zone without templates reports at the start and again when asked to
// spawn, while a zone without size reports and carries on.
TEST(SpawnZone, ReportsAZoneWithNothingToSpawnOnceAndStaysQuiet) {
    PromptScene s;
    s.run.ExpectError("Empty: No prompt templates to spawn");
    s.run.ExpectError("Empty: Nothing to spawn");
    s.run.ExpectError("Flat: The spawn area has no size");
    SpawnZone* empty = s.Zone("Empty", {});
    SpawnZone* flat = s.Zone("Flat", {ManualTemplate()});
    flat->randomSpawnPoint = true;
    s.run.Step();
    EXPECT_EQ(s.run.CountLogged("Empty: No prompt templates to spawn"), 1u);
    empty->Spawn();
    // Spawning from the empty zone leaves it without children; no placeholder object is made.
    EXPECT_EQ(empty->Owner().ChildCount(), 0u);
    // A zone of no size still shows its prompt, on its own point.
    flat->Spawn();
    EXPECT_TRUE(flat->Owner().GetChild(0)->ActiveSelf());
    // The offset is (0, 0), not the template's (40, 50), so the random placement is in force and
    // has fallen back to the zone's centre.
    EXPECT_EQ(flat->Owner().GetChild(0)->GetComponent<UiRect>()->offset, Vec2(0, 0));
}

// The same pooled copy is answered three times, so the six expected events also show that reuse
// does not connect the listener again, which would repeat entries.
TEST(Prompt, ReportsEachOutcomeOnceASpecificEventFirst) {
    PromptScene s;
    SpawnZone* zone = s.Zone("Zone", {ManualTemplate()}, {}, 1);
    s.run.Step();
    auto* prompt = zone->Owner().GetChild(0)->GetComponent<ManualPrompt>();
    const char* outcomes[] = {"success", "fail", "success"};
    std::vector<std::string> expected;
    for (const char* outcome : outcomes) {
        zone->Spawn();
        // A frame passes between showing and answering, and another before the next spawn, so each
        // round is complete before the copy is used again.
        s.run.Step();
        if (std::string(outcome) == "success") {
            prompt->Succeed();
        } else {
            prompt->Fail();
        }
        expected.push_back(outcome);
        expected.push_back("end");
        s.run.Step();
    }
    EXPECT_EQ(prompt->shown, 3);
    EXPECT_EQ(s.events, expected);
}

// A button prompt as its template builds it: the ring on the root, the button below.
Template* ButtonTemplate() {
    return Template::FromBuilder("Press", [](SceneObject& root) {
        root.AddComponent<UiRect>()->size = {200, 200};
        root.AddComponent<Image>();
        root.AddComponent<QuickTimeEventButton>();
        UiObject(root.GetScene(), "Button", &root)->AddComponent<Button>();
    });
}

// Plays one copy through a success, a failure and a third showing, so leftovers of one round would
// appear in the next.
TEST(QuickTimeEventButton, APressInTimeSucceedsAndTheRingRunsOutToAFailure) {
    PromptScene s;
    SpawnZone* zone = s.Zone("Zone", {ButtonTemplate()}, {}, 1);
    s.run.Step();
    SceneObject* copy = zone->Owner().GetChild(0);
    auto* prompt = copy->GetComponent<QuickTimeEventButton>();
    auto* ring = copy->GetComponent<Image>();
    EXPECT_FLOAT_EQ(prompt->timerDuration, 3);

    zone->Spawn();
    s.run.RunFor(2.9);
    EXPECT_TRUE(copy->ActiveSelf());
    // After 2.9 of 3 seconds a tenth of a second remains, which is 0.1 / 3 or about 0.033 of the
    // ring.
    EXPECT_NEAR(ring->fill, 0.1f / 3, 0.01f);
    copy->GetComponentInChildren<Button>()->Click();
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_TRUE(s.run.Logged("Success"));
    EXPECT_EQ(s.events, (std::vector<std::string>{"success", "end"}));

    // Shown again: a full ring, and no press fails in the frame in which 3 s have passed.
    s.events.clear();
    zone->Spawn();
    // Ring and timer are full directly after Spawn, before any frame has run, so no stale ring
    // from the last round is shown.
    EXPECT_FLOAT_EQ(ring->fill, 1);
    EXPECT_FLOAT_EQ(prompt->CurrentTime(), 3);
    // At 60 frames a second the 3 seconds end on frame 180. After 179 the prompt must still be
    // open, and the single step below closes it.
    s.run.Step(179);
    EXPECT_TRUE(copy->ActiveSelf());
    EXPECT_FALSE(s.run.Logged("Failed"));
    s.run.Step();
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_TRUE(s.run.Logged("Failed"));
    EXPECT_EQ(s.events, (std::vector<std::string>{"fail", "end"}));

    // Reused after the failure: a full timer again.
    zone->Spawn();
    EXPECT_FLOAT_EQ(prompt->CurrentTime(), 3);
    EXPECT_FLOAT_EQ(ring->fill, 1);
}

// The zone makes its default three copies from the template, yet the missing button is reported
// once for them together.
TEST(QuickTimeEventButton, WithoutAButtonItSaysSoOnceAndStillTimesOut) {
    PromptScene s;
    s.run.ExpectError("Bare: No button below the prompt");
    Template* bare = Template::FromBuilder("Bare", [](SceneObject& root) {
        root.AddComponent<UiRect>();
        root.AddComponent<Image>();
        root.AddComponent<QuickTimeEventButton>();
    });
    SpawnZone* zone = s.Zone("Zone", {bare});
    s.run.Step();
    EXPECT_EQ(s.run.CountLogged("Bare: No button below the prompt"), 1u);
    zone->Spawn();
    // The ring does not depend on the button, so after a little more than 3 seconds the prompt
    // still fails and the listener is released.
    s.run.RunFor(3.1);
    EXPECT_EQ(s.events, (std::vector<std::string>{"fail", "end"}));
}

// An upward flip succeeds when the y reading is at or below the target, a downward one when it is
// at or above: for upward with target -0.2, a reading of -0.25 succeeds and -0.1 does not.
struct FlipCase {
    float shownAt;  // y reading when the prompt appears
    bool upwards;
    float target;
    float reading;
    bool succeeds;
};

// The direction follows from the posture at the showing. Readings from -0.5 up to 0.5 ask for an
// upward flip, while -0.9 and -1 ask for a downward one with the target -0.6. The equal readings
// in the table show that reaching the target is enough.
TEST(QuickTimeEventAccelerometer, AsksForTheFlipThePostureLeavesRoomFor) {
    const FlipCase cases[] = {
        {0, true, -0.2f, -0.25f, true},   {0, true, -0.2f, -0.1f, false},  {-1, false, -0.6f, -0.5f, true},
        {-1, false, -0.6f, -0.7f, false}, {0.5f, true, 0, 0, true},        {0.5f, true, 0, 0.1f, false},
        {-0.9f, false, -0.6f, -0.6f, true}, {-0.5f, true, -0.7f, -0.7f, true},
    };
    for (const FlipCase& c : cases) {
        PromptScene s;
        Template* flip = Template::FromBuilder("Flip", [](SceneObject& root) {
            root.AddComponent<UiRect>();
            root.AddComponent<Image>();
            root.AddComponent<QuickTimeEventAccelerometer>();
        });
        SpawnZone* zone = s.Zone("Zone", {flip}, {}, 1);
        s.run.Step();
        auto* prompt = zone->Owner().GetChild(0)->GetComponent<QuickTimeEventAccelerometer>();
        // The tilt has to be set before Spawn, because direction and target are taken from it at
        // the moment the prompt is shown. The x and z parts go into InitialTilt unchanged.
        Input::SetAcceleration({0.1f, c.shownAt, 0.3f});
        zone->Spawn();
        EXPECT_EQ(prompt->IsFlippingUpwards(), c.upwards) << c.shownAt;
        EXPECT_FLOAT_EQ(prompt->InitialTilt.y, c.target) << c.shownAt;
        EXPECT_FLOAT_EQ(prompt->InitialTilt.x, 0.1f);
        EXPECT_FLOAT_EQ(prompt->InitialTilt.z, 0.3f);
        // One frame runs with the starting posture still held, and the next with the new reading.
        s.run.Step();
        Input::SetAcceleration({0, c.reading, 0});
        s.run.Step();
        // Missing the target is not yet a failure: the list stays empty until the timer runs out,
        // which is checked at the end of the case.
        const std::vector<std::string> expected =
            c.succeeds ? std::vector<std::string>{"success", "end"} : std::vector<std::string>{};
        EXPECT_EQ(s.events, expected) << c.shownAt << " then " << c.reading;
        EXPECT_EQ(s.run.Logged(c.upwards ? "Up" : "Down"), c.succeeds) << c.shownAt;
        // Both tilt lines every frame while shown.
        EXPECT_EQ(s.run.CountLogged("Current Tilt: (0, " + fmt::format("{}", c.reading) + ", 0)"), 1u) << c.shownAt;
        EXPECT_GE(s.run.CountLogged("Initial Tilt: (0.1, " + fmt::format("{}", c.target) + ", 0.3)"), 2u) << c.shownAt;
        if (!c.succeeds) {
            s.run.RunFor(3);
            EXPECT_EQ(s.events, (std::vector<std::string>{"fail", "end"})) << c.shownAt;
        }
    }
}

// A timer-based prompt on a marker the test places, with zones 0.2 .. 1.0 unless told otherwise.
struct RatedPrompt {
    // Builds and shows a prompt with five nested zones and leaves it waiting for a stop.
    PromptScene s;
    TimerBasedPrompt* prompt = nullptr;
    PlacedMarker* marker = nullptr;

    // The argument is the outer limit of the widest zone. A value below 1 leaves a gap before the
    // end of the track where no zone applies.
    explicit RatedPrompt(float awful = 1.0f) {
        Template* dial = Template::FromBuilder("Dial", [awful](SceneObject& root) {
            Scene& scene = root.GetScene();
            root.AddComponent<UiRect>();
            auto* rated = root.AddComponent<TimerBasedPrompt>();
            // Fills and areas both run from the widest zone to the narrowest, so one index pairs
            // each limit with its image. Changing the order of one alone would mix up the ratings.
            const float fills[] = {awful, 0.8f, 0.6f, 0.4f, 0.2f};
            Ref<Image>* areas[] = {&rated->promptAreas.Awful, &rated->promptAreas.Bad, &rated->promptAreas.Good,
                                   &rated->promptAreas.Great, &rated->promptAreas.Perfect};
            for (int i = 0; i < 5; ++i) {
                Image* image = UiObject(scene, "Area" + std::to_string(i), &root)->AddComponent<Image>();
                image->fill = fills[i];
                *areas[i] = image;
            }
            rated->markerController = UiObject(scene, "Hand", &root)->AddComponent<PlacedMarker>();
        });
        SpawnZone* zone = s.Zone("Zone", {dial}, {}, 1);
        s.run.Step();
        SceneObject* copy = zone->Owner().GetChild(0);
        prompt = copy->GetComponent<TimerBasedPrompt>();
        // Looked up before the first Spawn, while the copy has not been shown yet.
        marker = copy->GetComponentInChildren<PlacedMarker>(true);
        zone->Spawn();
        s.run.Step();
    }
    // The position must be placed first, since Stop raises its event at once and the rating is
    // taken from wherever the marker is then.
    void StopAt(float p) {
        marker->Place(p);
        marker->Stop();
    }
};

// A limit belongs to the better zone: 0.2 is still Perfect and 0.21 is Great. The end of the track
// is a Miss even though the Awful zone reaches it, so 0.999 is Awful and 1 is not.
TEST(TimerBasedPrompt, RatesTheStopByTheZoneItFallsIn) {
    struct StopCase {
        float at;
        PromptRating rating;
    };
    const StopCase cases[] = {
        {0, PromptRating::Perfect},    {0.2f, PromptRating::Perfect}, {0.21f, PromptRating::Great},
        {0.4f, PromptRating::Great},   {0.41f, PromptRating::Good},   {0.6f, PromptRating::Good},
        {0.61f, PromptRating::Bad},    {0.8f, PromptRating::Bad},     {0.81f, PromptRating::Awful},
        {0.95f, PromptRating::Awful},  {0.999f, PromptRating::Awful}, {1, PromptRating::Miss},
        {1.3f, PromptRating::Miss},
    };
    for (const StopCase& c : cases) {
        // A new prompt for each stop, because a rating is kept between stops and could hide a
        // wrong one.
        RatedPrompt r;
        r.StopAt(c.at);
        const std::string name = EnumToString(c.rating);
        EXPECT_EQ(r.prompt->promptRating(), c.rating) << c.at;
        EXPECT_TRUE(r.s.run.Logged("Prompt rating: " + name)) << c.at;
        // Anything better than a Miss counts as a success, even Awful. The rating event follows
        // the outcome and its end.
        const char* outcome = c.rating == PromptRating::Miss ? "fail" : "success";
        EXPECT_EQ(r.s.events, (std::vector<std::string>{outcome, "end", "rated " + name})) << c.at;
    }
}

// The zones end at 0.9, so 0.95 is past them but not yet a Miss by position. Before any rating the
// kept one is Miss, which reports a failure.
TEST(TimerBasedPrompt, AStopPastTheLastZoneSaysNoRatingAndKeepsThePreviousOne) {
    RatedPrompt r(0.9f);
    r.s.run.ExpectError("No rating");
    r.StopAt(0.95f);
    EXPECT_TRUE(r.s.run.Logged("No rating"));
    EXPECT_EQ(r.s.events, (std::vector<std::string>{"fail", "end", "rated Miss"}));
    r.s.events.clear();
    // 0.3 lies between 0.2 and 0.4 and rates Great. The second stop at 0.95 finds no zone and
    // therefore reports Great and a success again.
    r.StopAt(0.3f);
    r.StopAt(0.95f);
    EXPECT_EQ(r.s.events, (std::vector<std::string>{"success", "end", "rated Great", "success", "end", "rated Great"}));
}

// Four spawns on three copies also reuse one of them, so neither the number of copies nor a reuse
// may repeat the two messages.
TEST(TimerBasedPrompt, WithoutAMarkerOrZonesItSaysSoOnceForAllItsCopies) {
    PromptScene s;
    s.run.ExpectError("Bare: No marker to rate");
    s.run.ExpectError("Bare: Not every prompt area is set");
    Template* bare = Template::FromBuilder("Bare", [](SceneObject& root) {
        root.AddComponent<UiRect>();
        root.AddComponent<TimerBasedPrompt>();
    });
    SpawnZone* zone = s.Zone("Zone", {bare});
    s.run.Step();
    for (int i = 0; i < 4; ++i) {
        zone->Spawn();
        s.run.Step();
    }
    EXPECT_EQ(s.run.CountLogged("Bare: No marker to rate"), 1u);
    EXPECT_EQ(s.run.CountLogged("Bare: Not every prompt area is set"), 1u);
    EXPECT_TRUE(s.events.empty());  // nothing to stop, nothing rated, nothing stuck
}

// The least duration decides how the choice is made. A range of 2 to 4 gives whole seconds, 0.5 to
// 0.9 contains no whole number at all, and 1 to 1 shows that 1 already counts as whole.
TEST(MarkerController, ChoosesWholeSecondsFromOneUpAndFractionsBelow) {
    struct RangeCase {
        FloatRange range;
        float least;
        float most;
        bool whole;
    };
    const RangeCase cases[] = {{{2, 4}, 2, 4, true}, {{0.5f, 0.9f}, 0.5f, 0.9f, false}, {{1, 1}, 1, 1, true}};
    for (const RangeCase& c : cases) {
        PromptScene s;
        SceneObject* o = UiObject(*s.scene, "Hand", s.canvas);
        // Kept inactive until the range and button are set, because the duration is chosen on
        // activation.
        o->SetActive(false);
        auto* dial = o->AddComponent<RotatingMarkerController>();
        dial->durationRange = c.range;
        dial->button = UiObject(*s.scene, "Stop", s.canvas)->AddComponent<Button>();
        s.run.Step();
        bool fractional = false;
        for (int i = 0; i < 40; ++i) {
            // Each activation chooses and logs a new duration, so switching the object on and off
            // 40 times samples the range without waiting for the marker.
            o->SetActive(true);
            const float d = dial->Duration();
            EXPECT_GE(d, c.least);
            EXPECT_LE(d, c.most);
            if (c.whole) {
                EXPECT_EQ(d, std::floor(d)) << d;
            }
            fractional = fractional || d != std::floor(d);
            EXPECT_TRUE(s.run.Logged("Duration: " + fmt::format("{}", d)));
            o->SetActive(false);
        }
        // One fractional duration is enough to set the flag, so for the whole ranges none of the
        // 40 may have had a fraction.
        EXPECT_EQ(fractional, !c.whole) << c.range.Min;
    }
}

// Both ways a marker can stop are played on one object: reaching the end of its track and an
// accepted swipe.
TEST(LinearMarkerController, CrossesItsTrackInTheDurationAndStopsAtTheEnd) {
    PromptScene s;
    SceneObject* track = UiObject(*s.scene, "Track", s.canvas);
    track->GetComponent<UiRect>()->size = {600, 40};
    SceneObject* area = UiObject(*s.scene, "Area", s.canvas);
    area->AddComponent<ArrowPrompt>()->SwipeDirection = SwipeDirection::Right;
    auto* swipeArea = area->AddComponent<SwipeAreaPrompt>();
    SceneObject* o = UiObject(*s.scene, "Marker", track);
    o->SetActive(false);
    auto* marker = o->AddComponent<LinearMarkerController>();
    marker->durationRange = {3, 3};
    marker->parent = track->GetComponent<UiRect>();
    marker->swipeArea = swipeArea;
    marker->timer = UiObject(*s.scene, "Fill", track)->AddComponent<Image>();
    std::vector<float> stops;
    marker->OnMarkerStop.AddListener([&](MarkerController* m) { stops.push_back(m->CurrentNormalizedPosition()); });
    s.run.Step();
    o->SetActive(true);
    // The track is 600 wide and the duration is fixed at 3 seconds, so the speed is 600 / 3 = 200.
    // It is known on activation, before a frame has run.
    EXPECT_FLOAT_EQ(marker->Speed(), 200);
    EXPECT_TRUE(s.run.Logged("Speed: 200"));
    s.run.RunFor(1.5);
    // Halfway through, the marker has moved 1.5 x 200 = 300, and the timer image is half full.
    EXPECT_NEAR(o->GetComponent<UiRect>()->offset.x, 300, 1);
    EXPECT_NEAR(marker->timer->fill, 0.5f, 0.01f);
    EXPECT_TRUE(stops.empty());
    // The first 1.5 seconds were 90 frames, so this brings the total to 179, one short of the 180
    // that make up the duration.
    s.run.Step(89);
    EXPECT_TRUE(stops.empty());
    s.run.Step();  // 3 s have passed
    ASSERT_EQ(stops.size(), 1u);
    // The last frame may carry the marker slightly past the end, so the position is at least 1 and
    // need not equal it.
    EXPECT_GE(stops[0], 1);
    EXPECT_FALSE(marker->Active());

    // An accepted swipe in its area stops it where it is.
    o->SetActive(false);
    // Switching the object off and on again starts it from the beginning: 0.75 of 3 seconds then
    // gives a position of 0.25.
    o->SetActive(true);
    s.run.RunFor(0.75);
    // Swipes are given in screen positions, so the area's centre is taken from its screen
    // rectangle and not from its offset.
    const Vec2 middle = area->GetComponent<UiRect>()->ScreenRect().Center();
    swipeArea->VerifySwipe({middle, middle + Vec2(300, 0), SwipeDirection::Right});
    ASSERT_EQ(stops.size(), 2u);
    EXPECT_NEAR(stops[1], 0.25f, 0.02f);
    EXPECT_FALSE(area->ActiveSelf() && area->Parent()->ActiveSelf());
}

// A full turn in 2 seconds is 180 degrees a second. Clockwise is negative, so half a second gives
// -90 degrees and a position of 0.25.
TEST(RotatingMarkerController, TurnsClockwiseInItsDurationAndReportsEveryStop) {
    PromptScene s;
    SceneObject* o = UiObject(*s.scene, "Hand", s.canvas);
    o->SetActive(false);
    auto* dial = o->AddComponent<RotatingMarkerController>();
    dial->durationRange = {2, 2};
    auto* stop = UiObject(*s.scene, "Stop", s.canvas)->AddComponent<Button>();
    dial->button = stop;
    std::vector<float> stops;
    dial->OnMarkerStop.AddListener([&](MarkerController* m) { stops.push_back(m->CurrentNormalizedPosition()); });
    s.run.Step();
    o->SetActive(true);
    EXPECT_FLOAT_EQ(dial->Angle(), 180);
    s.run.RunFor(0.5);
    // One frame turns the hand by 3 degrees, so a tolerance of 4 allows for being a frame off.
    EXPECT_NEAR(o->transform.LocalRotation(), -90, 4);
    EXPECT_LT(dial->CurrentAngle(), 0);
    stop->Click();
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_NEAR(stops[0], 0.25f, 0.02f);
    s.run.RunFor(0.5);
    stop->Click();  // already stopped: the same place again
    ASSERT_EQ(stops.size(), 2u);
    EXPECT_EQ(stops[1], stops[0]);

    o->SetActive(false);
    o->SetActive(true);
    // Started again and left alone, the hand completes its turn just before 2.05 seconds and
    // reports the stop without a press.
    s.run.RunFor(2.05);
    ASSERT_EQ(stops.size(), 3u);
    EXPECT_GE(stops[2], 1);
    EXPECT_FALSE(dial->Spinning());
}

// The range runs from 3 down to -1, so no duration can be chosen from it. The marker reports this
// and uses 1 second, which keeps the prompt from hanging.
TEST(MarkerController, ReportsAnEmptyOrNegativeDurationRangeAndStillRuns) {
    PromptScene s;
    s.run.ExpectError("Hand: The duration range is empty or not above zero");
    SceneObject* o = UiObject(*s.scene, "Hand", s.canvas);
    o->SetActive(false);
    auto* dial = o->AddComponent<RotatingMarkerController>();
    dial->durationRange = {3, -1};
    dial->button = UiObject(*s.scene, "Stop", s.canvas)->AddComponent<Button>();
    int stops = 0;
    dial->OnMarkerStop.AddListener([&](MarkerController*) { ++stops; });
    o->SetActive(true);
    s.run.Step();
    EXPECT_EQ(dial->Duration(), 1);
    // Slightly more than the fallback second, enough for one full turn and the single stop that
    // ends it.
    s.run.RunFor(1.1);
    EXPECT_EQ(stops, 1);
}

// A swipe that starts inside opens the area even if its direction is wrong, and a later one in the
// right direction is then taken wherever it starts. A diagonal does not count as its horizontal
// part.
TEST(SwipeAreaPrompt, TakesASwipeOfItsDirectionOnceOneStartedInside) {
    struct SwipeCase {
        const char* what;
        std::vector<SwipeData> swipes;  // positions relative to the area's centre
        bool accepted;
    };
    const Vec2 outside{0, 600};
    const SwipeCase cases[] = {
        {"inside, right way", {{{0, 0}, {300, 0}, SwipeDirection::Right}}, true},
        {"outside, right way", {{outside, outside + Vec2(300, 0), SwipeDirection::Right}}, false},
        {"inside wrong way, then outside right way",
         {{{0, 0}, {-300, 0}, SwipeDirection::Left}, {outside, outside + Vec2(300, 0), SwipeDirection::Right}},
         true},
        {"inside, diagonal", {{{0, 0}, {300, 300}, SwipeDirection::RightUp}}, false},
        {"inside, no direction", {{{0, 0}, {0, 0}, SwipeDirection::None}}, false},
    };
    for (const SwipeCase& c : cases) {
        PromptScene s;
        SceneObject* visible = UiObject(*s.scene, "Track", s.canvas);
        // The arrow sits on the parent here, so the area has to find its direction above itself.
        // That parent is also what disappears when a swipe is accepted.
        visible->AddComponent<ArrowPrompt>()->SwipeDirection = SwipeDirection::Right;
        SceneObject* areaObject = UiObject(*s.scene, "Area", visible);
        areaObject->GetComponent<UiRect>()->size = {400, 200};
        auto* area = areaObject->AddComponent<SwipeAreaPrompt>();
        int accepted = 0;
        area->OnCorrectSwipe.AddListener([&] { ++accepted; });
        s.run.Step();
        // Read after the first step, then added to the relative positions of the table to give the
        // screen positions a swipe carries.
        const Vec2 centre = areaObject->GetComponent<UiRect>()->ScreenRect().Center();
        for (const SwipeData& d : c.swipes) {
            // Sent through the detector's event instead of calling the area, so the test also
            // covers that the area listens to it.
            SwipeDetector::OnSwipe().Raise(SwipeData{centre + d.StartPosition, centre + d.EndPosition, d.Direction});
        }
        EXPECT_EQ(accepted, c.accepted ? 1 : 0) << c.what;
        EXPECT_EQ(visible->ActiveSelf(), !c.accepted) << c.what;
    }
}

// Without an arrow there is no direction to compare with. A swipe to the right from the centre,
// which an area with a right arrow would take, must leave the object showing.
TEST(SwipeAreaPrompt, WithoutAnArrowItSaysSoAndTakesNoSwipe) {
    PromptScene s;
    s.run.ExpectError("Area: No ArrowPrompt component found or direction has not been set properly.");
    SceneObject* areaObject = UiObject(*s.scene, "Area", s.canvas);
    auto* area = areaObject->AddComponent<SwipeAreaPrompt>();
    s.run.Step();
    const Vec2 centre = areaObject->GetComponent<UiRect>()->ScreenRect().Center();
    area->VerifySwipe({centre, centre + Vec2(300, 0), SwipeDirection::Right});
    EXPECT_TRUE(areaObject->ActiveSelf());
}

// Word and sound are split at different places: Good has a zone of its own but shares the good
// sound with Perfect and Great, while Bad, Awful and Miss share both the last zone and the poor
// sound.
TEST(TextFeedback, ShowsTheWordInItsZoneAndPlaysThePoorOrGoodSound) {
    struct FeedbackCase {
        PromptRating rating;
        int zone;
        int sound;
    };
    const FeedbackCase cases[] = {
        {PromptRating::Perfect, 0, 1}, {PromptRating::Great, 0, 1}, {PromptRating::Good, 1, 1},
        {PromptRating::Bad, 2, 0},     {PromptRating::Awful, 2, 0}, {PromptRating::Miss, 2, 0},
    };
    for (const FeedbackCase& c : cases) {
        PromptScene s;
        SceneObject* feedbackObject = UiObject(*s.scene, "Feedback", s.canvas);
        std::vector<SpawnZone*> zones;
        for (int i = 0; i < 3; ++i) {
            SceneObject* o = UiObject(*s.scene, "Words" + std::to_string(i), feedbackObject);
            auto* zone = o->AddComponent<SpawnZone>();
            zone->promptPrefab = {ManualTemplate("Word" + std::to_string(i))};
            // With one copy per zone, whether a zone was used can be read from the state of its
            // first child.
            zone->poolSize = 1;
            zones.push_back(zone);
        }
        auto* feedback = feedbackObject->AddComponent<TextFeedback>();
        feedback->sfx = feedbackObject->AddComponent<AudioSource>();
        AudioClip poor;
        AudioClip good;
        feedback->clips = {&poor, &good};
        s.run.Step();
        feedback->DisplayTextFeedback(c.rating);
        // Checks the three zones for each rating, so a word appearing in a second zone as well
        // would be caught.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(zones[static_cast<std::size_t>(i)]->Owner().GetChild(0)->ActiveSelf(), i == c.zone)
                << EnumToString(c.rating) << " zone " << i;
        }
        EXPECT_EQ(feedback->sfx->clip, c.sound == 0 ? &poor : &good) << EnumToString(c.rating);
        EXPECT_TRUE(feedback->sfx->IsPlaying());
        // The clips are local variables declared after the scene, so they are destroyed before it.
        // Clearing the pointer keeps the audio source from holding a clip that is gone while the
        // scene shuts down.
        feedback->sfx->clip = nullptr;
    }
}

}  // namespace
}  // namespace simmer
