/*
 * Tests when animation clips call methods on the components beside their animator, and how
 * bindings that cannot be called are reported. Each test builds a controller from JSON, puts it on
 * the fixture's Door object, advances the run and compares the strings that EventProbe collected.
 * Step() without a time is one frame of 1/60 s, so the frame counts below translate directly into
 * clip time. Expected errors are announced to the run before the load or step that logs them. The
 * last test feeds the same faulty bindings to a scene listener as well, through the local Bell
 * component.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/ContentLoader.h"
#include "tests/engine/animation/AnimationFixture.h"

namespace simmer::animation_test {
namespace {

using Calls = std::vector<std::string>;

// A looping half-second tick: a bell at its start, a number halfway.
constexpr const char* kTick = R"({
  "clips": [ { "name": "Tick", "length": 0.5, "loop": true, "events": [
      { "time": 0.25, "method": "Take", "argument": 7 }, { "time": 0, "method": "Ding" } ] } ],
  "layers": [ { "states": [ { "name": "Tick", "clip": "Tick" } ] } ]
})";

TEST(AnimationEvents, FireOncePerPassOfALoopingClipWithTheirArguments) {
    AnimationFixture f;
    f.Animate(AnimationFixture::Load("Tick", kTick));
    EXPECT_TRUE(f.probe->calls.empty()) << "creation poses but calls nothing";
    // The first frame covers clip time 0 to 1/60 s and its starting edge counts, so the event at 0
    // fires now rather than at creation.
    f.run.Step();
    EXPECT_EQ(f.probe->calls, Calls{"Ding"});
    f.run.Step(59);  // one second in all: the start of the third pass is its end
    // Clip times 0, 0.25, 0.5, 0.75 and 1.0: the calls come in time order although the JSON lists
    // Take before Ding.
    EXPECT_EQ(f.probe->calls, (Calls{"Ding", "Take 7", "Ding", "Take 7", "Ding"}));
}

TEST(AnimationEvents, AFrameThatJumpsPastEventsStillFiresEachPass) {
    AnimationFixture f;
    f.Animate(AnimationFixture::Load("Tick", kTick));
    // One 0.8 s frame crosses 0, 0.25, 0.5 and 0.75, and each crossing is called in order, not
    // just those of the latest pass.
    f.run.engine().Step(0.8f);
    EXPECT_EQ(f.probe->calls, (Calls{"Ding", "Take 7", "Ding", "Take 7"}));
    // Now at 0.9 s, between Take at 0.75 and Ding at 1.0, so nothing is added.
    f.run.engine().Step(0.1f);
    EXPECT_EQ(f.probe->calls.size(), 4u);
    f.run.engine().Step(0.1f);
    EXPECT_EQ(f.probe->calls.size(), 5u);
}

TEST(AnimationEvents, AClipPlayedOnceFiresItsEventsOnceEvenAtItsEnds) {
    AnimationFixture f;
    f.Animate(AnimationFixture::Load("Once", R"({
      "clips": [ { "name": "Pop", "length": 0.5, "events": [
          { "time": 0, "method": "Say", "argument": "start" }, { "time": 0.5, "method": "Say", "argument": "end" } ] } ],
      "layers": [ { "states": [ { "name": "Pop", "clip": "Pop" } ] } ] })"));
    // 29 frames end at about 0.483 s, just short of the event at 0.5.
    f.run.Step(29);
    EXPECT_EQ(f.probe->calls, Calls{"Say start"});
    f.run.Step();
    EXPECT_EQ(f.probe->calls, (Calls{"Say start", "Say end"}));
    // Time runs on past the clip's length, but a clip that does not loop has no second pass to
    // call from.
    f.run.Step(60);
    EXPECT_EQ(f.probe->calls.size(), 2u);
}

TEST(AnimationEvents, CanDriveTheirOwnAnimatorAndSkipThePartOfAStateLeftEarly) {
    AnimationFixture f;
    Animator* animator = f.Animate(AnimationFixture::Load("Chain", R"({
      "parameters": [ { "name": "next", "type": "trigger" } ],
      "clips": [ { "name": "First", "length": 1, "events": [
          { "time": 0.1, "method": "FireTrigger", "argument": "next" }, { "time": 0.5, "method": "Say", "argument": "skipped" } ] },
        { "name": "Second", "length": 1, "events": [ { "time": 0, "method": "Say", "argument": "second" } ] } ],
      "layers": [ { "states": [
        { "name": "First", "clip": "First", "transitions": [ { "to": "Second", "conditions": [ { "parameter": "next" } ] } ] },
        { "name": "Second", "clip": "Second" } ] } ] })"));
    f.run.Step(6);  // 0.1 s: the animator's own FireTrigger is the first method of that name
    // The event fires while the sixth frame plays, after that frame's transitions were tried, so
    // the trigger is picked up in the seventh.
    EXPECT_TRUE(animator->IsInState("First"));
    f.run.Step();
    EXPECT_TRUE(animator->IsInState("Second"));
    f.run.Step(60);
    // First was left at about 0.1 s, so its event at 0.5 is dropped. Second plays past its full
    // length and calls its event at 0 once.
    EXPECT_EQ(f.probe->calls, Calls{"Say second"});
}

TEST(AnimationEvents, ABrokenEventIsOneErrorLineAndTheOthersStillFire) {
    struct Case {
        const char* event;
        const char* error;
    };
    // The pointer ends in /method when the method is missing or lacks the argument it needs, and
    // in /argument when the given value has the wrong type or is not wanted.
    const Case cases[] = {
        {R"({ "time": 0.1, "method": "Honk" })",
         "Broken.controller.json: /clips/0/events/0/method: no component of 'Door' has a bindable method 'Honk'"},
        {R"({ "time": 0.1, "method": "Take", "argument": "seven" })",
         "Broken.controller.json: /clips/0/events/0/argument: expected a whole number, found the string \"seven\""},
        {R"({ "time": 0.1, "method": "Take" })",
         "Broken.controller.json: /clips/0/events/0/method: method 'Take' takes an integer, which this event does not pass; give an \"argument\""},
        {R"({ "time": 0.1, "method": "Ding", "argument": 1 })",
         "Broken.controller.json: /clips/0/events/0/argument: method 'Ding' takes no argument"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        AnimationFixture f;
        f.run.ExpectError(c.error);
        f.Animate(AnimationFixture::Load("Broken", std::string(R"({
          "clips": [ { "name": "Loop", "length": 0.25, "loop": true, "events": [ )") +
                                                       c.event + R"(,
              { "time": 0.2, "method": "Say", "argument": "fine" } ] } ],
          "layers": [ { "states": [ { "name": "Loop", "clip": "Loop" } ] } ] })"));
        f.run.RunFor(1);
        // One second is four passes of the 0.25 s loop. The broken event comes up in each of them,
        // yet its error is counted once, while Say at 0.2 runs four times.
        EXPECT_EQ(f.run.CountLogged(c.error), 1u);
        EXPECT_EQ(f.probe->calls, (Calls(4, "Say fine")));
    }
}

}  // namespace
}  // namespace simmer::animation_test

namespace simmer::animation_test {
namespace {

// Rings its authored listeners, to compare their binding errors with an animation event's.
class Bell : public Component {
public:
    // Exposes onRing as a field, so that a scene file can author its listeners under that name.
    static void Describe(TypeBuilder<Bell>& type) { type.Field("onRing", &Bell::onRing); }
    Event<> onRing;
};

// Pastes each faulty binding into a scene listener and into a clip event, and expects the same
// message after the differing pointer. The moment differs: the listener's error appears while the
// scene loads, the event's when the clip first reaches it.
TEST(AnimationEvents, BindLikeAuthoredListenersAndReportTheSameErrors) {
    struct Case {
        const char* binding;  // the fields an authored listener and an animation event share
        std::string error;    // after the pointer of the listener or event
    };
    // Probe is not a registered class, whereas Fade is registered but absent from Door, which
    // gives two different component errors.
    const std::vector<Case> cases = {
        {R"("component": "EventProbe", "method": "Honk")", "/method: EventProbe has no bindable method 'Honk'"},
        {R"("component": "Probe", "method": "Ding")", "/component: unknown component class 'Probe'"},
        {R"("component": "Fade", "method": "Ding")",
         "/component: the scene object 'Door' has no Fade component"},
        {R"("method": "Honk")", "/method: no component of 'Door' has a bindable method 'Honk'"},
        {R"("method": "Take", "argument": "seven")", "/argument: expected a whole number, found the string \"seven\""},
        {R"("component": "EventProbe", "method": "Ding", "argument": 1)", "/argument: method 'Ding' takes no argument"},
        {R"("method": "Take")",
         "/method: method 'Take' takes an integer, which this event does not pass; give an \"argument\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.binding);
        {
            AnimationFixture f;
            // The fixture's own registration does not include Bell, so it is added before the
            // scene that uses it is loaded.
            TypeRegistry::Register<Bell>();
            const std::string error = "Bells.scene.json: /objects/1/components/0/onRing/0" + c.error;
            f.run.ExpectError(error);
            // Counted before the load, so the comparison below takes in whatever loading logs and
            // fails on an extra line.
            const std::size_t before = f.run.LineCount();
            ContentLoader::LoadSceneText(std::string(R"({ "objects": [
              { "name": "Door", "components": [ { "class": "Marker" }, { "class": "Picture" }, { "class": "EventProbe" } ] },
              { "name": "Bell", "components": [ { "class": "Bell", "onRing": [ { "target": "Door", )") +
                                             c.binding + R"( } ] } ] } ] })",
                                         "Bells.scene.json", *f.scene);
            EXPECT_EQ(f.run.LinesSince(before), std::vector<std::string>{error});
            // A listener that failed to bind must stay silent when the event is raised, even for
            // Ding, which exists but was given an argument.
            f.scene->Find("Bell")->GetComponent<Bell>()->onRing.Invoke();
            EXPECT_EQ(f.scene->Find("Door")->GetComponent<EventProbe>()->calls, Calls{});
        }
        {
            AnimationFixture f;
            const std::string error = "Broken.controller.json: /clips/0/events/0" + c.error;
            f.run.ExpectError(error);
            f.Animate(AnimationFixture::Load("Broken", std::string(R"({
              "clips": [ { "name": "Loop", "length": 0.25, "loop": true, "events": [ { "time": 0.1, )") +
                                                           c.binding + R"( },
                  { "time": 0.2, "method": "Say", "argument": "fine" } ] } ],
              "layers": [ { "states": [ { "name": "Loop", "clip": "Loop" } ] } ] })"));
            // Counted after the controller is loaded and assigned, so the line must come from
            // playing. The faulty event at 0.1 s comes round four times in this second but may log
            // once.
            const std::size_t before = f.run.LineCount();
            f.run.RunFor(1);
            EXPECT_EQ(f.run.LinesSince(before), std::vector<std::string>{error}) << "once, when it first fires";
            EXPECT_EQ(f.probe->calls, (Calls(4, "Say fine")));
        }
    }
}

}  // namespace
}  // namespace simmer::animation_test
