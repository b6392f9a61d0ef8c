/*
 * Tests the path of a raised channel: a GameEvent calls its registered EventListeners from the
 * latest to the earliest, and each runs its matching entries, whose responses write into a Journal
 * that the test compares. Listeners join a channel when enabled and leave it when disabled, which
 * also covers destruction and scene unloading. Channels are assets and live on beyond those
 * scenes, so a listener that failed to leave would stay in the list. The helpers build listeners
 * while their object is inactive, so that the entries exist before the enable call registers them.
 * The last test runs the same path from JSON content.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Asset.h"
#include "engine/data/AssetDatabase.h"
#include "engine/platform/EngineSystems.h"
#include "engine/testing/TestRun.h"
#include "game/GameTypes.h"
#include "game/framework/EventListener.h"
#include "game/framework/EventRaiser.h"
#include "game/framework/GameEvent.h"
#include "tests/engine/data/ContentFixture.h"
#include "tests/game/SceneBuilding.h"

namespace simmer {
namespace {

using testing::TestRun;

using Journal = std::vector<std::string>;

// An entry for `channel` whose authored response notes `label`, then runs `then`.
EventAndResponse Entry(GameEvent* channel, const Object* target, Journal& journal, std::string label,
                       std::function<void()> then = {}) {
    EventAndResponse entry;
    entry.name = label;
    entry.gameEvent = channel;
    // Bind makes an authored response, and the test further down shows that a response with code
    // listeners alone does not fire. The journal is captured by reference and must outlive the
    // entry, while label and then are copied into it.
    entry.response.Bind(target, [&journal, label, then] {
        journal.push_back(label);
        if (then) then();
    });
    return entry;
}

// A listener whose entries are in place before its enable call, as after a load.
EventListener* MakeListener(Scene& scene, const std::string& name,
                            const std::function<std::vector<EventAndResponse>(SceneObject&)>& entries,
                            bool enabled = true) {
    SceneObject* object = scene.CreateObject(name);
    // Adding the component to an active object could enable it while it still has no entries, and
    // it would then register with no channel.
    object->SetActive(false);
    auto* listener = object->AddComponent<EventListener>();
    listener->eventAndResponses = entries(*object);
    // Set before the object becomes active, so a listener made with enabled false stays out of its
    // channels until a test calls SetEnabled(true).
    listener->SetEnabled(enabled);
    object->SetActive(true);
    return listener;
}

// Turns the channel's references into plain pointers and keeps their order, so a test can check
// the order of registration as well as membership.
std::vector<const EventListener*> Registered(const GameEvent& channel) {
    std::vector<const EventListener*> result;
    for (const auto& ref : channel.eventListeners) result.push_back(ref.Get());
    return result;
}

TEST(GameEvent, RaisesTheLatestRegisteredListenerFirst) {
    TestRun run{InstallEngineSystems};
    Scene& scene = run.NewScene();
    auto* channel = Assets::Create<GameEvent>("Channel");
    Journal journal;
    std::map<std::string, EventListener*> listeners;
    for (const char* name : {"A", "B", "C"}) {
        // The lambda may capture the loop's name by reference because MakeListener calls it before
        // returning; Entry then keeps its own copy of the label.
        listeners[name] =
            MakeListener(scene, name, [&](SceneObject& o) { return std::vector{Entry(channel, &o, journal, name)}; });
    }
    EXPECT_EQ(Registered(*channel),
              (std::vector<const EventListener*>{listeners["A"], listeners["B"], listeners["C"]}));
    channel->Raise();
    // The list holds A, B, C in order of registration and the raise walks it from the back.
    EXPECT_EQ(journal, (Journal{"C", "B", "A"}));
}

// Listeners A, B, C on one channel; during the first raise the one named in
// `caller` switches others (or itself) off or a new one, D, on.
struct LeaveCase {
    // Shown as the trace text when a case fails.
    const char* what;
    const char* caller;
    // Listeners the caller switches off in one go, in this order; the caller may be among them.
    std::vector<const char*> disable;
    bool enableD;
    // Expected calls of the raise during which the change happens.
    Journal first;
    // Expected calls of the next raise, made with the changed list and no further changes.
    Journal second;
};

TEST(GameEvent, ListenersLeavingOrJoiningDuringARaiseAreNeitherSkippedNorRepeated) {
    // Each change shifts or empties the list while the raise is walking it. In the first case C,
    // at index 2, removes itself, and B at index 1 and A at index 0 must still be called once
    // each. In the case where C removes A and B, nothing is left to call, so the first raise ends
    // after C.
    const std::vector<LeaveCase> cases = {
        {"the called listener leaves", "C", {"C"}, false, {"C", "B", "A"}, {"B", "A"}},
        {"an already called listener leaves", "B", {"C"}, false, {"C", "B", "A"}, {"B", "A"}},
        {"a listener still to come leaves", "C", {"A"}, false, {"C", "B"}, {"C", "B"}},
        // B's index now holds C, which has been called already.
        {"a listener below leaves after a call", "B", {"A"}, false, {"C", "B"}, {"C", "B"}},
        {"two listeners still to come leave at once", "C", {"A", "B"}, false, {"C"}, {"C"}},
        {"the list empties during the raise", "C", {"A", "B", "C"}, false, {"C"}, {}},
        {"a listener joins", "C", {}, true, {"C", "B", "A"}, {"D", "C", "B", "A"}},
    };
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.what);
        TestRun run{InstallEngineSystems};
        Scene& scene = run.NewScene();
        auto* channel = Assets::Create<GameEvent>("Channel");
        Journal journal;
        std::map<std::string, EventListener*> listeners;
        // Limits the change to the first call, so the second raise shows the settled list.
        bool acted = false;
        auto act = [&] {
            if (acted) return;
            acted = true;
            for (const char* name : c.disable) listeners[name]->SetEnabled(false);
            // D registers behind C, at the end of the list. A raise that walks backwards has
            // already passed that place, so D is first heard in the second raise, ahead of C.
            if (c.enableD) listeners["D"]->SetEnabled(true);
        };
        // Creation order is registration order, so the channel starts as A, B, C. D is made
        // disabled and does not register yet. The map is complete before the first raise, which is
        // why act can look up listeners that did not exist when it was written.
        for (const char* name : {"A", "B", "C", "D"}) {
            const bool caller = std::string(name) == c.caller;
            listeners[name] = MakeListener(
                scene, name,
                [&](SceneObject& o) {
                    // A nullptr becomes an empty std::function, which Entry tests for before
                    // calling.
                    return std::vector{
                        Entry(channel, &o, journal, name, caller ? std::function<void()>(act) : nullptr)};
                },
                std::string(name) != "D");
        }
        channel->Raise();
        EXPECT_EQ(journal, c.first);
        journal.clear();
        channel->Raise();
        EXPECT_EQ(journal, c.second);
    }
}

// Covers the order inside one listener. The entries are X, Y, X, so raising X runs index 2 and
// then index 0, and skips the Y entry between them.
TEST(EventListener, FiresEveryEntryForTheRaisedChannelLaterEntriesFirst) {
    TestRun run{InstallEngineSystems};
    Scene& scene = run.NewScene();
    auto* x = Assets::Create<GameEvent>("X");
    auto* y = Assets::Create<GameEvent>("Y");
    Journal journal;
    EventListener* listener = MakeListener(scene, "Listener", [&](SceneObject& o) {
        return std::vector{Entry(x, &o, journal, "first X"), Entry(y, &o, journal, "Y"),
                           Entry(x, &o, journal, "third X")};
    });
    EXPECT_EQ(Registered(*x), std::vector<const EventListener*>{listener});  // held once though listed twice
    EXPECT_EQ(Registered(*y), std::vector<const EventListener*>{listener});

    x->Raise();
    EXPECT_EQ(journal, (Journal{"third X", "first X"}));
    journal.clear();
    y->Raise();
    EXPECT_EQ(journal, Journal{"Y"});
}

TEST(EventListener, IsRegisteredWithItsChannelsExactlyWhileEnabled) {
    TestRun run{InstallEngineSystems};
    Scene& scene = run.NewScene();
    auto* x = Assets::Create<GameEvent>("X");
    auto* y = Assets::Create<GameEvent>("Y");
    Journal journal;
    EventListener* listener = MakeListener(scene, "Listener", [&](SceneObject& o) {
        return std::vector{Entry(x, &o, journal, "X"), Entry(y, &o, journal, "Y")};
    });
    EventListener* other =
        MakeListener(scene, "Other", [&](SceneObject& o) { return std::vector{Entry(x, &o, journal, "other")}; });

    // Must not add the listener to either channel again: a duplicate would show in the lists
    // below.
    listener->OnEnable();  // a second enable without a disable in between
    EXPECT_EQ(Registered(*x), (std::vector<const EventListener*>{listener, other}));
    EXPECT_EQ(Registered(*y), std::vector<const EventListener*>{listener});

    listener->SetEnabled(false);
    EXPECT_EQ(Registered(*x), std::vector<const EventListener*>{other});
    EXPECT_TRUE(Registered(*y).empty());
    x->Raise();
    y->Raise();
    // Both channels were raised while the first listener was disabled, so the one entry comes from
    // the other listener on X, and Y reached nobody.
    EXPECT_EQ(journal, Journal{"other"});

    // A listener with no entries neither registers nor takes anyone out.
    EventListener* empty = MakeListener(scene, "Empty", [](SceneObject&) { return std::vector<EventAndResponse>{}; });
    empty->SetEnabled(false);
    EXPECT_EQ(Registered(*x), std::vector<const EventListener*>{other});

    // Channels outlive scenes: a destroyed listener leaves through its disable call.
    Destroy(&other->Owner());
    // Gives the engine a frame to carry out the destruction before the channel is inspected.
    run.Step();
    EXPECT_TRUE(Registered(*x).empty());
    x->Raise();
    // Still the single entry from the earlier raise; the raise after the destruction added none.
    EXPECT_EQ(journal, Journal{"other"});
}

TEST(EventListener, LeavesItsChannelsWhenItsSceneUnloads) {
    TestRun run{InstallEngineSystems};
    // Stays loaded, so that Step is not the last scene when it is unloaded.
    run.NewScene("Persistent");
    auto* channel = Assets::Create<GameEvent>("Channel");
    Journal journal;
    testing::LoadBuiltScene(run, "Step", [&](Scene& s) {
        SceneObject* o = s.CreateObject("Listener");
        // The entries are assigned after the component is added. The size check below confirms
        // that registration happened later, once the built scene was loaded.
        o->AddComponent<EventListener>()->eventAndResponses = {Entry(channel, o, journal, "step")};
    });
    ASSERT_EQ(channel->eventListeners.size(), 1u);
    SceneManager::UnloadSceneAsync(*SceneManager::GetSceneByName("Step"));
    // Unloading is asynchronous, so frames are run until the scene can no longer be found by name.
    ASSERT_TRUE(run.RunUntil([] { return SceneManager::GetSceneByName("Step") == nullptr; }));
    EXPECT_TRUE(channel->eventListeners.empty());
    channel->Raise();
    // The journal and the channel both outlast the listener, so a leftover registration would show
    // up here as "step".
    EXPECT_TRUE(journal.empty());
}

TEST(EventAndResponse, ResponsesWithOnlyCodeListenersDoNotFire) {
    TestRun run{InstallEngineSystems};
    Scene& scene = run.NewScene();
    SceneObject* target = scene.CreateObject("Target");
    auto* channel = Assets::Create<GameEvent>("Channel");
    channel->sentString = "soup";
    channel->sentInt = 3;
    Journal journal;

    EventAndResponse entry;
    entry.gameEvent = channel;
    // AddListener adds a code listener, while Bind with a target adds an authored one. The plain
    // and string responses get code listeners only and must stay silent; the int response gets one
    // of each.
    entry.response.AddListener([&] { journal.push_back("code response"); });
    entry.responseForSentString.AddListener([&](std::string s) { journal.push_back("code string " + s); });
    entry.responseForSentInt.Bind(target, [&](int i) { journal.push_back("authored int " + std::to_string(i)); });
    entry.responseForSentInt.AddListener([&](int i) { journal.push_back("code int " + std::to_string(i)); });
    // Called directly, without a listener component or a raise, so the result depends on the entry
    // alone. It takes the sent values from its channel, hence "authored int 3".
    entry.EventRaised();
    // With an authored listener present, the code listeners run along with it.
    EXPECT_EQ(journal, (Journal{"authored int 3", "code int 3"}));
}

TEST(EventRaiser, RaisesItsChannelOrSaysThatItHasNone) {
    TestRun run{InstallEngineSystems};
    Scene& scene = run.NewScene();
    auto* channel = Assets::Create<GameEvent>("Channel");
    Journal journal;
    MakeListener(scene, "Listener", [&](SceneObject& o) { return std::vector{Entry(channel, &o, journal, "heard")}; });
    auto* raiser = scene.CreateObject("Button")->AddComponent<EventRaiser>();

    // Raised with no channel set: this must log the owner's name and return without touching any
    // listener.
    raiser->RaiseEvent();
    EXPECT_TRUE(run.Logged("No event set for the event raiser Button"));  // an info line: errors fail the run
    EXPECT_TRUE(journal.empty());

    raiser->eventToRaise = channel;
    raiser->RaiseEvent();
    EXPECT_EQ(journal, Journal{"heard"});
}

// Receives every kind of response of an authored entry.
class ChannelProbe : public Component {
public:
    // One list for all the methods, so the order between the kinds of response can be checked too.
    Journal journal;
    void Heard() { journal.push_back("response"); }
    void TakeString(std::string s) { journal.push_back("string " + s); }
    void TakeInt(int i) { journal.push_back("int " + std::to_string(i)); }
    void TakeFloat(float f) { journal.push_back("float " + std::to_string(f)); }
    void TakeBool(bool b) { journal.push_back(b ? "bool true" : "bool false"); }

    // Content finds these methods by the "method" strings in the scene below, so both spellings
    // must match.
    static void Describe(TypeBuilder<ChannelProbe>& type) {
        type.Method("Heard", &ChannelProbe::Heard)
            .Method("TakeString", &ChannelProbe::TakeString)
            .Method("TakeInt", &ChannelProbe::TakeInt)
            .Method("TakeFloat", &ChannelProbe::TakeFloat)
            .Method("TakeBool", &ChannelProbe::TakeBool);
    }
};

TEST(GameEvent, AuthoredListenerAndRaiserWorkFromContent) {
    content_test::ContentFixture content(RegisterGameTypes, {InstallEngineSystems});
    TypeRegistry::Register<ChannelProbe>();
    content.Write("assets/Served.asset.json",
                  R"({ "class": "GameEvent", "sentString": "soup", "sentInt": 3, "sentFloat": 1.5, "sentBool": true })");
    // Each response names a target object, a component class and a method. The raiser and the
    // listener both name the asset Served, and that shared object is all that connects them.
    content.Write("scenes/Counter.scene.json", R"({ "objects": [
      { "name": "Probe", "components": [ { "class": "ChannelProbe" } ] },
      { "name": "Listener", "components": [ { "class": "EventListener", "eventAndResponses": [
        { "name": "On served", "gameEvent": "Served",
          "response": [ { "target": "Probe", "component": "ChannelProbe", "method": "Heard" } ],
          "responseForSentString": [ { "target": "Probe", "component": "ChannelProbe", "method": "TakeString" } ],
          "responseForSentInt": [ { "target": "Probe", "component": "ChannelProbe", "method": "TakeInt" } ],
          "responseForSentFloat": [ { "target": "Probe", "component": "ChannelProbe", "method": "TakeFloat" } ],
          "responseForSentBool": [ { "target": "Probe", "component": "ChannelProbe", "method": "TakeBool" } ] } ] } ] },
      { "name": "Bell", "components": [ { "class": "EventRaiser", "eventToRaise": "Served" } ] }
    ] })");
    content.Index();
    Scene& scene = content.run.engine().LoadSceneNow("Counter");
    auto* probe = scene.Find("Probe")->GetComponent<ChannelProbe>();
    auto* raiser = scene.Find("Bell")->GetComponent<EventRaiser>();
    ASSERT_NE(probe, nullptr);
    ASSERT_NE(raiser, nullptr);
    // If the raiser held a different object from the one the listener registered with, the raise
    // would reach nobody.
    ASSERT_EQ(raiser->eventToRaise, AssetDatabase::Get<GameEvent>("Served"));

    raiser->RaiseEvent();
    // Fixes the order as plain, string, int, float, bool. The float text is built with
    // std::to_string, as in TakeFloat, because 1.5 is written with trailing zeros.
    EXPECT_EQ(probe->journal,
              (Journal{"response", "string soup", "int 3", "float " + std::to_string(1.5f), "bool true"}));
}

}  // namespace
}  // namespace simmer
