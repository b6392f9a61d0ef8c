/*
 * Checks the rules by which listeners are called, skipped and removed. The two channel structs map
 * Event and Notification onto the same Add, Remove and Fire, so the ListenerRules tests run once
 * for each; the EventTest cases cover what is tried on Event alone, such as authored listeners and
 * copies. Listeners write lines into a shared trace with Record, and TakeTrace returns those lines
 * and empties it, so a comparison covers what was recorded since the last one and shows both the
 * order and any missing call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/events/Event.h"
#include "engine/events/Notification.h"
#include "engine/testing/TestRun.h"
#include "tests/engine/Probe.h"

namespace simmer::test {
namespace {

using Listener = std::function<void(int)>;

// The rules are the same for events and notifications; these give both one face.
struct EventChannel {
    Event<int> event;
    ListenerId Add(Listener f) { return event.AddListener(std::move(f)); }
    // The owner limits the listener's life: once it is destroyed, the callback is skipped.
    ListenerId Add(const Object* owner, Listener f) { return event.AddListener(owner, std::move(f)); }
    ListenerId Add(Probe* p, void (Probe::*m)(int)) { return event.AddListener(p, m); }
    bool Remove(ListenerId id) { return event.RemoveListener(id); }
    bool Remove(Probe* p, void (Probe::*m)(int)) { return event.RemoveListener(p, m); }
    void Fire(int v) { event.Invoke(v); }
};

// Needs the same signatures as EventChannel, since each typed test is compiled against both.
struct NotificationChannel {
    Notification<int> notification;
    ListenerId Add(Listener f) { return notification.Subscribe(std::move(f)); }
    ListenerId Add(const Object* owner, Listener f) { return notification.Subscribe(owner, std::move(f)); }
    ListenerId Add(Probe* p, void (Probe::*m)(int)) { return notification.Subscribe(p, m); }
    bool Remove(ListenerId id) { return notification.Unsubscribe(id); }
    bool Remove(Probe* p, void (Probe::*m)(int)) { return notification.Unsubscribe(p, m); }
    void Fire(int v) { notification.Raise(v); }
};

// The name is copied into the callback, which can therefore outlive the caller's string.
// Recorder("a") called with 7 records "a 7".
Listener Recorder(std::string name) {
    return [name](int v) { Record(name + " " + std::to_string(v)); };
}

// A listener target outside any scene, which can be deleted at any moment.
struct Token : Object {};

template <class Channel>
class ListenerRules : public ::testing::Test {
protected:
    // Declared first: scene is taken from it, and members are destroyed in reverse order, so the
    // channel goes before the run does.
    testing::TestRun run;
    Scene& scene = run.NewScene();
    Channel channel;

    // Drops lines left over from an earlier test or from the setup.
    void SetUp() override { TakeTrace(); }
};

using Channels = ::testing::Types<EventChannel, NotificationChannel>;
TYPED_TEST_SUITE(ListenerRules, Channels);

TYPED_TEST(ListenerRules, CallsListenersInTheOrderTheyWereAdded) {
    Probe* p = AddProbe(this->scene, "P");
    TakeTrace();
    this->channel.Add(Recorder("a"));
    this->channel.Add(p, &Probe::Take);
    this->channel.Add(Recorder("c"));
    this->channel.Fire(7);
    EXPECT_EQ(TakeTrace(), (Lines{"a 7", "P.Take 7", "c 7"}));
}

TYPED_TEST(ListenerRules, ChangesDuringACallTakeEffectForTheNextCall) {
    auto& channel = this->channel;
    ListenerId removed = 0;
    bool changed = false;
    // Captures removed by reference because the id is known only once the later Add returns. The
    // exchange gives false the first time and true afterwards, so the list is changed once.
    channel.Add([&](int v) {
        Record("first " + std::to_string(v));
        if (std::exchange(changed, true)) return;
        channel.Add(Recorder("added"));
        channel.Remove(removed);
    });
    removed = channel.Add(Recorder("removed"));
    channel.Add(Recorder("last"));

    channel.Fire(1);
    EXPECT_EQ(TakeTrace(), (Lines{"first 1", "removed 1", "last 1"}));
    channel.Fire(2);
    EXPECT_EQ(TakeTrace(), (Lines{"first 2", "last 2", "added 2"}));
}

TYPED_TEST(ListenerRules, ACallMadeFromAListenerSeesTheChangesMadeBeforeIt) {
    auto& channel = this->channel;
    int depth = 0;
    ListenerId last = 0;
    channel.Add([&](int v) {
        Record("outer " + std::to_string(v));
        // The outer call finds depth 0 and goes on; the inner one finds 1 and returns, which ends
        // the recursion.
        if (depth++ > 0) return;
        channel.Remove(last);
        channel.Add(Recorder("added"));
        channel.Fire(v + 1);  // the inner call sees the change, the outer one goes on without it
        channel.Remove(last);  // already gone: changes nothing
    });
    last = channel.Add(Recorder("last"));
    channel.Fire(1);
    // The outer call resumes with the list it began with, so "last 1" comes after the inner lines
    // although last was removed by then, and there is no "added 1".
    EXPECT_EQ(TakeTrace(), (Lines{"outer 1", "outer 2", "added 2", "last 1"}));
    channel.Fire(3);
    EXPECT_EQ(TakeTrace(), (Lines{"outer 3", "added 3"}));
}

TYPED_TEST(ListenerRules, SkipsListenersWhoseTargetHasBeenDestroyed) {
    Probe* gone = AddProbe(this->scene, "Gone");
    Probe* kept = AddProbe(this->scene, "Kept");
    this->channel.Add(gone, &Probe::Take);
    this->channel.Add(&gone->Owner(), Recorder("owned by Gone"));
    this->channel.Add(kept, &Probe::Take);
    Destroy(&gone->Owner());
    this->channel.Fire(1);  // destruction waits for the end of the frame
    // Lets the frame end, so that Gone is really destroyed before the next call.
    this->run.Step();
    TakeTrace();
    this->channel.Fire(2);
    EXPECT_EQ(Starting(TakeTrace(), "Kept."), Lines{"Kept.Take 2"});
}

TYPED_TEST(ListenerRules, TargetDestroyedByAnEarlierListenerIsSkippedInTheSameCall) {
    auto recipe = std::make_unique<Token>();
    // Deletes the target of the next listener while the call is under way, so the target has to be
    // checked right before its listener runs and not just when the call begins.
    this->channel.Add([&recipe](int) { recipe.reset(); });
    this->channel.Add(recipe.get(), Recorder("recipe"));
    this->channel.Add(Recorder("after"));
    this->channel.Fire(3);
    EXPECT_EQ(TakeTrace(), Lines{"after 3"});
}

TYPED_TEST(ListenerRules, RemovesByTargetAndMethodOnlyThatPair) {
    Probe* a = AddProbe(this->scene, "A");
    Probe* b = AddProbe(this->scene, "B");
    TakeTrace();
    this->channel.Add(a, &Probe::Take);
    this->channel.Add(a, &Probe::Taste);
    this->channel.Add(b, &Probe::Take);
    this->channel.Add(Recorder("free"));
    EXPECT_TRUE(this->channel.Remove(a, &Probe::Take));
    EXPECT_FALSE(this->channel.Remove(a, &Probe::Take));
    this->channel.Fire(4);
    EXPECT_EQ(TakeTrace(), (Lines{"A.Taste 4", "B.Take 4", "free 4"}));
    EXPECT_TRUE(this->channel.Remove(a, &Probe::Taste));

    ListenerId id = this->channel.Add(Recorder("by id"));
    EXPECT_TRUE(this->channel.Remove(id));
    EXPECT_FALSE(this->channel.Remove(id));
    this->channel.Fire(5);
    EXPECT_EQ(TakeTrace(), (Lines{"B.Take 5", "free 5"}));
    EXPECT_FALSE(this->channel.Remove(AddProbe(this->scene, "Stranger"), &Probe::Take));
}

TYPED_TEST(ListenerRules, ExceptionInAListenerIsLoggedAndTheOthersStillRun) {
    this->run.ExpectError("Exception in a listener: spilt");
    this->channel.Add([](int) { throw std::runtime_error("spilt"); });
    this->channel.Add(Recorder("next"));
    this->channel.Fire(6);
    EXPECT_EQ(TakeTrace(), Lines{"next 6"});
    EXPECT_TRUE(this->run.Logged("Exception in a listener: spilt"));
}

class EventTest : public ::testing::Test {
protected:
    testing::TestRun run;
    Scene& scene = run.NewScene();
    // Made while the fixture is constructed, so SetUp runs afterwards and clears what that
    // recorded.
    Probe* target = AddProbe(scene, "Target");
    Event<int> event;

    void SetUp() override { TakeTrace(); }
};

TEST_F(EventTest, AuthoredListenersRunBeforeCodeListeners) {
    event.AddListener(Recorder("code"));
    // Bind adds an authored listener. It is added second here and still runs first.
    event.Bind(target, [this](int v) { target->Take(v); });
    EXPECT_EQ(event.AuthoredCount(), 1u);
    EXPECT_EQ(event.ListenerCount(), 2u);
    event.Invoke(1);
    EXPECT_EQ(TakeTrace(), (Lines{"Target.Take 1", "code 1"}));

    // Clears the code listeners and leaves the authored one in place.
    event.RemoveAllListeners();
    EXPECT_EQ(event.AuthoredCount(), 1u);
    event.Invoke(2);
    EXPECT_EQ(TakeTrace(), Lines{"Target.Take 2"});
}

TEST_F(EventTest, AuthoredBindingIsSkippedOnceItsTargetIsDestroyed) {
    // The callback does not touch the target, so only the binding itself can stop the call.
    event.Bind(target, [](int v) { Record("bound " + std::to_string(v)); });
    Destroy(target);
    run.Step();
    TakeTrace();
    event.Invoke(1);
    EXPECT_EQ(TakeTrace(), Lines{});
}

// The listeners of a call are fixed when it begins, across both lists.
TEST_F(EventTest, CodeListenersChangedByAnAuthoredListenerTakeEffectForTheNextCall) {
    ListenerId removed = event.AddListener(Recorder("removed"));
    bool changed = false;
    event.Bind(target, [&](int v) {
        if (std::exchange(changed, true)) return;
        event.AddListener(Recorder("added"));
        event.RemoveListener(removed);
    });
    event.Invoke(1);
    // The authored listener has already removed this one, but the call was fixed before that. In
    // call 2 it changes nothing, and only the added listener is left to record.
    EXPECT_EQ(TakeTrace(), Lines{"removed 1"});
    event.Invoke(2);
    EXPECT_EQ(TakeTrace(), Lines{"added 2"});
}

TEST_F(EventTest, ACopiedEventKeepsItsOwnListeners) {
    Event<int> original;
    original.AddListener(Recorder("both"));
    // The copy takes the listener "both" along. After that, neither event sees what is added to or
    // removed from the other.
    Event<int> copy = original;
    copy.AddListener(Recorder("copy only"));
    original.RemoveAllListeners();
    original.AddListener(Recorder("original only"));
    copy.Invoke(1);
    original.Invoke(2);
    EXPECT_EQ(TakeTrace(), (Lines{"both 1", "copy only 1", "original only 2"}));
}

TEST_F(EventTest, EventWithoutArguments) {
    Event<> ding;
    int calls = 0;
    ding.AddListener([&calls] { ++calls; });
    ding.AddListener(target, &Probe::Ping);
    ding.Invoke();
    ding.Invoke();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Count(TakeTrace(), "Target.Ping"), 2u);
    EXPECT_TRUE(ding.RemoveListener(target, &Probe::Ping));
    EXPECT_FALSE(ding.RemoveListener(target, &Probe::Pong));
    ding.Invoke();
    // The counting lambda is still called but records nothing, so an empty trace shows that Ping
    // is gone.
    EXPECT_EQ(TakeTrace(), Lines{});
}

TEST_F(EventTest, SameTargetWithAnotherMethodIsKeptOnRemoval) {
    Event<> ding;
    ding.AddListener(target, &Probe::Ping);
    ding.AddListener(target, &Probe::Pong);
    EXPECT_TRUE(ding.RemoveListener(target, &Probe::Ping));
    ding.Invoke();
    EXPECT_EQ(TakeTrace(), Lines{"Target.Pong"});
}

}  // namespace
}  // namespace simmer::test
