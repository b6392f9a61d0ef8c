// The restaurant: customers seated by drag, their visit's states and patience,
// chairs, the queue, the spawner's pooled visits, and the cook's serving.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/data/Template.h"
#include "engine/input/Input.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/EngineSystems.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/TestRun.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/GameTypes.h"
#include "game/hud/Timer.h"
#include "game/restaurant/Chair.h"
#include "game/restaurant/Customer.h"
#include "game/restaurant/DroppableToChair.h"
#include "game/restaurant/Line.h"
#include "game/restaurant/LineManager.h"
#include "game/restaurant/Menu.h"
#include "game/restaurant/Order.h"
#include "game/restaurant/Score.h"
#include "game/restaurant/ServingPhaseController.h"
#include "game/restaurant/Spawner.h"
#include "game/restaurant/SpriteOutline.h"
#include "game/worldmap/PathManager.h"
#include "game/worldmap/Waypoint.h"
#include "tests/game/HudFixture.h"
#include "tests/game/SceneBuilding.h"

namespace simmer {
namespace {

using State = Customer::FSMState;

// Plays the dining room frame by frame in a scene built in code, driving it with pointer input and
// direct calls and reading back states, chair flags, log lines and scores. Dining holds the run,
// room, menu, chairs and customers; Pool adds a spawner to it, and Service a cook with waypoints
// between kitchen and table. Load has to come before Step, Drag or Tap, since it builds the scene,
// sizes the state record and runs the first frame. The times depend on one another: a customer's
// patience limits how long a test may wait between two actions.
Order* Dish(const std::string& name, float prepTime, int score) {
    auto* order = Assets::Create<Order>(name + "Order");
    order->Name = name;
    order->PrepTime = prepTime;
    order->ScoreValue = score;
    return order;
}

// The body has no gravity, so the object stays where it is put, and the trigger box reports
// overlaps without pushing anything away. A size of {100, 100} reaches 50 units each way, so a
// customer's box touches a chair's once their centres are less than 100 units apart on both axes.
SceneObject* Trigger(SceneObject& object, Vec2 size) {
    object.AddComponent<Body2D>()->gravityScale = 0;
    auto* box = object.AddComponent<BoxCollider2D>();
    box->size = size;
    box->isTrigger = true;
    return &object;
}

// A customer as the content writes one: its patience running out makes it leave.
Customer* MakeCustomer(SceneObject& root, float patience = 4, float ordering = 1, float eating = 1.5f) {
    Scene& s = root.GetScene();
    root.AddComponent<SpriteRenderer>();
    Trigger(root, {100, 100});
    auto* timer = root.AddComponent<Timer>();
    root.AddComponent<SpriteOutline>();
    auto* customer = root.AddComponent<Customer>();
    // With the defaults a customer chooses for 1 second, eats for 1.5 and waits up to 4 in either
    // waiting state. The waits in the tests lie just past or just short of these numbers, so
    // changing a default here shifts many of them.
    customer->PatienceTimer = patience;
    customer->OrderingDuration = ordering;
    customer->EatingDuration = eating;
    customer->Speed = 400;
    root.AddComponent<DroppableToChair>();
    timer->OnCountdownEnd.AddListener(customer, &Customer::LeavingState);
    SceneObject* overhead = s.CreateObject("Overhead", &root);
    overhead->AddComponent<Canvas>();
    SceneObject* bubble = s.CreateObject("Bubble", overhead);
    bubble->AddComponent<UiRect>()->size = {100, 100};
    customer->OrderPrompt = bubble->AddComponent<Image>();
    // The bubble starts hidden, so finding it active later shows that an order was made, and a
    // reset has to hide it again.
    bubble->SetActive(false);
    return customer;
}

// A dining room seen by a camera over the world's origin (a world unit a pixel):
// a menu, two chairs, and the customers the test adds.
struct Dining {
    // Members are initialised in the order they are declared, so the run has to stay above the
    // dishes: Dish creates assets while this struct is still being built.
    testing::TestRun run{InstallEngineSystems};
    Scene* scene = nullptr;
    SceneObject* room = nullptr;
    Menu* menu = nullptr;
    Order* tinola = Dish("Tinola", 1, 100);
    Order* adobo = Dish("Adobo", 2, 150);
    std::vector<Chair*> chairs;
    std::vector<Customer*> customers;
    // Filled by this struct's Step, one row per customer in the order of `customers`. Frames run
    // straight through run.Step or run.RunUntil add nothing here.
    std::vector<std::vector<State>> seen;  // every state each customer was in after a frame

    Dining() { RegisterGameTypes(); }

    // `more` adds to the room before any of it gets its calls, as a load does.
    void Load(int customerCount, const std::function<void(Scene&)>& more = {}) {
        testing::LoadBuiltScene(run, "Dining", [&](Scene& s) {
            scene = &s;
            s.CreateObject("Camera")->AddComponent<Camera>();
            room = s.CreateObject("Room");
            menu = room->AddComponent<Menu>();
            // One dish on the menu makes the choice certain: however the customer picks, it orders
            // Tinola, which leaves Adobo free to be the wrong dish.
            menu->MenuList = {tinola};
            // Chair A becomes chairs[0] and chair B chairs[1], and the tests count on that order.
            // They stand 300 units apart, so a customer 100 units wide cannot touch both at once.
            for (const auto& [name, at] : {std::pair{"ChairA", Vec2(200, 0)}, std::pair{"ChairB", Vec2(200, 300)}}) {
                SceneObject* chair = s.CreateObject(name, room);
                chair->transform.SetPosition(at);
                chair->AddComponent<SpriteRenderer>();
                Trigger(*chair, {100, 100});
                chair->AddComponent<SpriteOutline>();
                chairs.push_back(chair->AddComponent<Chair>());
            }
            for (int i = 0; i < customerCount; ++i) {
                SceneObject* o = s.CreateObject("Customer" + std::to_string(i + 1), room);
                // Customers stand in a column at x -300, the first at y 0, the second at y -300
                // and so on. Their boxes stay clear of one another, so a press picks out one
                // customer, and the chairs are 500 units away on x.
                o->transform.SetPosition({-300.0f, -300.0f * i});
                customers.push_back(MakeCustomer(*o));
            }
            if (more) more(s);
        });
        // Needs the customers the builder has just made and has to come before Step, which indexes
        // `seen` by customer.
        seen.assign(customers.size(), {});
        Step();
    }

    // The camera stays at the origin and shows a unit as a pixel, so the origin falls on pixel
    // (540, 960) and chair A at (200, 0) on (740, 960). Moving the camera would break this sum.
    static Vec2 ScreenOf(Vec2 world) { return world + Vec2(540, 960); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            run.Step();
            for (std::size_t c = 0; c < customers.size(); ++c) seen[c].push_back(customers[c]->curState);
        }
    }
    // Adding 0.5 before the cast rounds to the nearest frame, where a bare cast would lose one if
    // the product fell just under a whole number. 1.1 seconds become 66 frames.
    void RunFor(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }
    // Both ends are world points. The pointer rests three frames at the target before it lets go,
    // which gives the overlap with a chair time to be noticed. The whole drag takes five frames,
    // and they count against the customer's patience too.
    void Drag(Vec2 from, Vec2 to) {
        Input::PressPointer(ScreenOf(from));
        Step();
        Input::MovePointer(ScreenOf(to));
        Step(3);
        Input::ReleasePointer(ScreenOf(to));
        Step();
    }
    // Press and release get a frame apiece, so the press has been seen by the time the release
    // arrives.
    void Tap(Vec2 world) {
        Input::PressPointer(ScreenOf(world));
        Step();
        Input::ReleasePointer(ScreenOf(world));
        Step();
    }
    Vec2 At(const Customer& c) const { return c.GetTransform().Position(); }
    // An object without an outline counts as unlit, the same as one whose outline is switched off.
    bool OutlineOn(const Component& c) const {
        const auto* outline = c.GetComponent<SpriteOutline>();
        return outline && outline->Enabled();
    }
};

// The customer's state machine: what each thing that happens to it leads to,
// and that the two states with no behaviour are never entered.
TEST(CustomerStates, EachEventLeadsToItsStateAndTheTwoUnusedStatesAreNeverEntered) {
    using Event = std::function<void(Dining&)>;
    // The rows below chain these steps, and each step relies on those before it. `order` waits 1.1
    // seconds for an ordering time of 1, `eat` 1.6 for an eating time of 1.5, and `patience` 4.2
    // for a patience of 4. In the row about being gone after eating, `patience` is just a wait
    // longer than the two seconds of leaving.
    const Event seat = [](Dining& d) { d.Drag(d.At(*d.customers[0]), {200, 0}); };
    // The point is 500 units from the chairs' column on x, so no chair is under the customer when
    // it is let go.
    const Event nowhere = [](Dining& d) { d.Drag(d.At(*d.customers[0]), {-300, 500}); };
    const Event order = [](Dining& d) { d.RunFor(1.1); };
    const Event right = [](Dining& d) { d.customers[0]->Serve(true); d.Step(); };
    const Event wrong = [](Dining& d) { d.customers[0]->Serve(false); d.Step(); };
    const Event eat = [](Dining& d) { d.RunFor(1.6); };
    const Event patience = [](Dining& d) { d.RunFor(4.2); };
    const Event reset = [](Dining& d) { d.customers[0]->ResetObject(); d.Step(); };
    struct Case {
        const char* what;
        std::vector<Event> events;
        State state;
        bool active;
    };
    const Case cases[] = {
        {"just arrived", {}, State::Idle, true},
        {"dropped on a free chair", {seat}, State::Ordering, true},
        {"dropped on no chair", {nowhere}, State::Idle, true},
        {"its order chosen", {seat, order}, State::WaitingForOrder, true},
        {"served the dish it ordered", {seat, order, right}, State::Eating, true},
        {"served another dish", {seat, order, wrong}, State::Leaving, true},
        {"done eating", {seat, order, right, eat}, State::Leaving, true},
        {"gone two seconds after eating", {seat, order, right, eat, patience}, State::Leaving, false},
        {"unseated past its patience", {patience}, State::Leaving, true},
        {"waiting for its dish past its patience", {seat, order, patience}, State::Leaving, true},
        {"reset after a meal", {seat, order, right, reset}, State::Idle, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new room for each row, so no chair, timer or log line carries over from the row
        // before.
        Dining d;
        d.Load(1);
        for (const Event& e : c.events) e(d);
        EXPECT_EQ(d.customers[0]->curState, c.state);
        EXPECT_EQ(d.customers[0]->Owner().ActiveSelf(), c.active);
        // The set reduces the frames recorded since the load to the distinct states among them, so
        // the two checks below cover the whole visit, while the one above looks at its end.
        const std::set<State> states(d.seen[0].begin(), d.seen[0].end());
        EXPECT_FALSE(states.contains(State::Queuing));
        EXPECT_FALSE(states.contains(State::ReadyToOrder));
    }
}

TEST(CustomerStates, AVisitRaisesItsEventsInOrderEachOnceAndLogsItsOrder) {
    Dining d;
    d.Load(1);
    Customer& c = *d.customers[0];
    std::vector<std::string> events;
    // One list takes the names from all seven events, so the single comparison at the end checks
    // order, count and absence together: a second "eating end" or any "leaving dissatisfied" makes
    // it fail.
    auto note = [&](Event<>& e, const char* name) { e.AddListener([&events, name] { events.emplace_back(name); }); };
    note(c.OnStartOrdering, "start ordering");
    note(c.OnOrderingEnd, "ordering end");
    note(c.OnOrderTaken, "order taken");
    note(c.OnStartEating, "start eating");
    note(c.OnEatingEnd, "eating end");
    note(c.OnLeavingSatisfied, "leaving satisfied");
    note(c.OnLeavingDissatisfied, "leaving dissatisfied");
    d.Drag(d.At(c), {200, 0});
    EXPECT_TRUE(d.run.Logged("Dropped Customer1 to ChairA"));
    EXPECT_EQ(d.At(c), Vec2(200, 0));
    EXPECT_EQ(c.MyChair(), d.chairs[0]);
    EXPECT_TRUE(d.chairs[0]->isOccupied);
    d.Step();
    // Seated, it can no longer be dragged.
    EXPECT_EQ(c.GetComponent<DroppableToChair>(), nullptr);
    d.RunFor(1.1);
    EXPECT_TRUE(d.run.Logged("I Ordered:Tinola"));
    EXPECT_EQ(c.MyOrder(), d.tinola);
    EXPECT_TRUE(c.IsReadyToOrder());
    EXPECT_TRUE(c.IsWaitingForOrder());
    ASSERT_NE(c.OrderPrompt.Get(), nullptr);
    EXPECT_TRUE(c.OrderPrompt->Owner().ActiveSelf());
    EXPECT_EQ(c.OrderPrompt->sprite, d.tinola->Sprite);
    c.Serve(true);
    // The rest of the visit needs 1.5 seconds of eating and 2 of leaving, 3.5 in all. The time
    // left over would bring out an event raised twice.
    d.RunFor(5);
    EXPECT_EQ(events, (std::vector<std::string>{"start ordering", "ordering end", "order taken", "start eating",
                                                "eating end", "leaving satisfied"}));
    EXPECT_EQ(d.run.CountLogged("I am happy nepu"), 1u);
    EXPECT_EQ(d.run.CountLogged("I am angery nepu"), 0u);
    // Happy, it still goes, with no listener to send it: its place in the pool is free.
    EXPECT_FALSE(c.Owner().ActiveSelf());
    EXPECT_FALSE(d.chairs[0]->isOccupied);
}

// Patience runs while it waits to be seated and while it waits for its dish
// (in full again once it has ordered), not while it chooses.
TEST(CustomerPatience, RunsOutInEachWaitingStateButNotWhileOrdering) {
    struct Case {
        const char* what;
        bool seat;
        float ordering;
        double before;  // seconds after the last event: still waiting
        double after;   // gone dissatisfied by then
        State waiting;
    };
    // Times count from the end of the drag, or from the load if nobody is seated. In the second
    // row choosing takes 1 second and patience 4, so the customer still waits at 4.9 and has left
    // by 5.4. In the third it is still choosing at 8.5, over twice its patience, and has left by
    // 13.5, since 9 + 4 = 13.
    const Case cases[] = {
        {"waiting to be seated", false, 1, 3.8, 4.3, State::Idle},
        {"waiting for its dish, counted afresh", true, 1, 1.1 + 3.8, 1.1 + 4.3, State::WaitingForOrder},
        {"choosing for longer than its patience", true, 9, 8.5, 9.2 + 4.3, State::Ordering},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Dining d;
        d.Load(1);
        Customer& customer = *d.customers[0];
        customer.OrderingDuration = c.ordering;
        if (c.seat) d.Drag(d.At(customer), {200, 0});
        d.RunFor(c.before);
        EXPECT_EQ(customer.curState, c.waiting);
        // Both farewell lines contain this word, so one check rules out a happy leave and an angry
        // one.
        EXPECT_FALSE(d.run.LoggedContaining("nepu"));
        d.RunFor(c.after - c.before);
        EXPECT_EQ(customer.curState, State::Leaving);
        // Told once, however many frames the countdown stays at its end.
        EXPECT_EQ(d.run.CountLogged("I am angery nepu"), 1u);
        EXPECT_FALSE(customer.IsSatisfied());
        EXPECT_FALSE(customer.IsWaitingForOrder());
        EXPECT_FALSE(d.chairs[0]->isOccupied);
        d.RunFor(2.1);
        EXPECT_FALSE(customer.Owner().ActiveSelf());
        EXPECT_EQ(d.run.CountLogged("I am angery nepu"), 1u);
    }
}

TEST(Chairs, ASeatTakenOnceLightsOnlyUnderAHeldCustomerAndIsFreedByTheLeave) {
    Dining d;
    d.Load(2);
    Customer& first = *d.customers[0];
    Customer& second = *d.customers[1];
    d.Drag(d.At(first), {200, 0});
    EXPECT_EQ(first.curState, State::Ordering);
    EXPECT_FALSE(d.OutlineOn(*d.chairs[0]));

    // Held over the taken chair: no light, and let go there it springs back.
    const Vec2 home = d.At(second);
    // Drag would let go within the same call, so press, moves and release are made one by one here
    // to look at the outlines while the customer is held.
    Input::PressPointer(Dining::ScreenOf(home));
    d.Step();
    EXPECT_TRUE(d.OutlineOn(second));
    // This point is off the centre of chair A at (200, 0) but inside its box, so the two overlap
    // without an exact hit.
    Input::MovePointer(Dining::ScreenOf({210, 10}));
    d.Step(4);
    EXPECT_FALSE(d.OutlineOn(*d.chairs[0]));
    // Over the free one it lights, and goes out as the customer moves off.
    Input::MovePointer(Dining::ScreenOf({200, 300}));
    d.Step(4);
    EXPECT_TRUE(d.OutlineOn(*d.chairs[1]));
    Input::MovePointer(Dining::ScreenOf({210, 10}));
    d.Step(4);
    EXPECT_FALSE(d.OutlineOn(*d.chairs[1]));
    Input::ReleasePointer(Dining::ScreenOf({210, 10}));
    d.Step();
    EXPECT_EQ(d.At(second), home);
    EXPECT_EQ(second.curState, State::Idle);
    EXPECT_FALSE(d.OutlineOn(second));
    EXPECT_EQ(d.run.CountLogged("Dropped Customer2 to ChairA"), 0u);

    // The first one's patience runs out while it waits for its dish: the seat is free again.
    d.RunFor(1.1 + 4.2);
    EXPECT_EQ(first.curState, State::Leaving);
    EXPECT_FALSE(d.chairs[0]->isOccupied);
    // A customer standing on a chair without the finger does not light it.
    second.GetTransform().SetPosition({200, 300});
    d.Step(4);
    EXPECT_FALSE(d.OutlineOn(*d.chairs[1]));
}

TEST(Chairs, ACustomerWhosePatienceRunsOutWhileHeldIsNotSeated) {
    Dining d;
    d.Load(1);
    Customer& c = *d.customers[0];
    const Vec2 home = d.At(c);
    Input::PressPointer(Dining::ScreenOf(home));
    d.Step();
    Input::MovePointer(Dining::ScreenOf({200, 0}));
    // The countdown goes on under the finger: 4.2 seconds outlast the patience of 4 while the
    // customer hangs over a free chair. The release that follows must neither seat it nor leave it
    // lying there, so it goes back to where it was picked up.
    d.RunFor(4.2);
    EXPECT_EQ(c.curState, State::Leaving);
    Input::ReleasePointer(Dining::ScreenOf({200, 0}));
    d.Step(2);
    EXPECT_EQ(c.curState, State::Leaving);
    EXPECT_FALSE(d.chairs[0]->isOccupied);
    EXPECT_EQ(d.At(c), home);
    EXPECT_FALSE(d.run.LoggedContaining("Dropped"));
}

TEST(Queue, SpotsGoFrontFirstAndAFreedSpotGoesToTheFirstWithout) {
    Dining d;
    LineManager* line = nullptr;
    std::vector<Line*> spots;
    d.Load(4, [&](Scene& s) {
        SceneObject* queue = s.CreateObject("Queue");
        line = queue->AddComponent<LineManager>();
        for (int i = 0; i < 3; ++i) {
            SceneObject* spot = s.CreateObject("Spot" + std::to_string(i), queue);
            spot->transform.SetPosition({-400.0f + 100 * i, 600});
            spots.push_back(spot->AddComponent<Line>());
            line->LineList.emplace_back(spots.back());
        }
        spots[1]->Index = 7;  // numbered by place before the first frame
    });
    const std::size_t from = d.run.LineCount();
    for (Customer* c : d.customers) line->AddToQueue(c);
    // Three numbers for four customers: the fourth joins the list but gets no spot, so nothing is
    // logged for it. They run 0, 1, 2, with no trace of the 7 set above.
    EXPECT_EQ(d.run.LinesSince(from), (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(line->CustomerList.size(), 4u);
    EXPECT_FALSE(d.customers[3]->HasDestination());
    EXPECT_EQ(d.customers[1]->Destination, Vec2(-300, 600));
    for (Line* spot : spots) EXPECT_FALSE(spot->IsAvailable());

    // A step a frame, at its speed, never past the spot.
    Customer& walker = *d.customers[0];
    walker.MoveUpInQueue();
    // 400 units a second is about 6.67 units a frame. The way from (-300, 0) to (-400, 600) is
    // about 608 units, or 92 calls, so the 200 calls below are more than enough and show that the
    // extra ones do not carry it past the spot.
    EXPECT_NEAR(Vec2::Distance(d.At(walker), {-300, 0}), 400.0f / 60, 0.01f);
    for (int i = 0; i < 200; ++i) walker.MoveUpInQueue();
    EXPECT_EQ(d.At(walker), Vec2(-400, 600));
    // Going 100 units left for 600 up tilts the heading by atan(100 / 600), which is 9.46 degrees,
    // past straight up at 90.
    EXPECT_NEAR(walker.GetTransform().Rotation(), 90 + 9.46f, 0.1f);  // turned to face the spot it walked to

    // The second customer held the middle spot at (-300, 600). The fourth is the one still without
    // a spot, so that place becomes its destination.
    line->LeaveQueue(d.customers[1]);
    EXPECT_EQ(line->SpotOf(*d.customers[3]), spots[1]);
    EXPECT_EQ(d.customers[3]->Destination, Vec2(-300, 600));
    EXPECT_EQ(line->CustomerList.size(), 3u);
}

// Two templates, three copies each, made before the first frame.
struct Pool : Dining {
    Spawner* spawner = nullptr;
    int arrivals = 0;

    void Make(int templates, int copies, float interval, float patience = 2) {
        std::vector<Template*> made;
        for (int t = 0; t < templates; ++t) {
            const std::string name = std::string(1, static_cast<char>('A' + t));
            // The builder may run after this loop has ended, so it holds `name` and `patience` by
            // value; a reference to the loop's own `name` would dangle. The listeners of all
            // copies add to the one `arrivals` count.
            made.push_back(Template::FromBuilder(name + "Guest", [this, name, patience](SceneObject& root) {
                root.SetName(name);
                Customer* c = MakeCustomer(root, patience);
                c->OnEnterQueue.AddListener([this] { ++arrivals; });
            }));
        }
        // The room gets no customers of its own, so `customers` and `seen` stay empty and the
        // tests reach the guests through the spawner's PooledObjectList.
        Load(0, [&](Scene& s) {
            SceneObject* door = s.CreateObject("Door");
            door->transform.SetPosition({-450, -700});
            SceneObject* holder = s.CreateObject("Spawner", room);
            spawner = holder->AddComponent<Spawner>();
            spawner->SpawnLocations = {door};
            spawner->Intervals = interval;
            spawner->NumberOfObjects = copies;
            spawner->PooledObject = made;
        });
    }
};

TEST(Spawner, MakesItsCopiesInTemplateOrderAtOnePlaceAllInactive) {
    Pool p;
    // An interval of 100 seconds keeps the spawner from bringing anybody in during this test, so
    // the copies are seen just as they were made.
    p.Make(2, 3, 100);
    std::vector<std::string> names;
    for (const Ref<SceneObject>& copy : p.spawner->PooledObjectList) {
        names.push_back(copy->Name());
        EXPECT_FALSE(copy->ActiveSelf());
        EXPECT_EQ(copy->transform.Position(), Vec2(-450, -700));
        // Under the spawner's own parent, where the customers find the room's menu.
        EXPECT_EQ(copy->GetComponent<Customer>()->menu.Get(), p.menu);
    }
    // The copies are made in rounds: one of A and one of B numbered 1, then both again with 2 and
    // 3. Finishing one template before the next would give A1, A2, A3 first.
    EXPECT_EQ(names, (std::vector<std::string>{"A1", "B1", "A2", "B2", "A3", "B3"}));
    EXPECT_EQ(p.arrivals, 0);
}

TEST(Spawner, BringsBackOnlyCopiesNotInUseAndResetsEachVisit) {
    Pool p;
    p.Make(1, 1, 0.5f);
    SceneObject& guest = *p.spawner->PooledObjectList.front();
    Customer& c = *guest.GetComponent<Customer>();
    p.RunFor(0.55);
    EXPECT_TRUE(guest.ActiveSelf());
    EXPECT_EQ(p.arrivals, 1);
    // In use: every later try finds it busy and shows nothing new.
    p.RunFor(1.2);
    EXPECT_EQ(p.arrivals, 1);
    // Seated, fed and gone: its slot is free, and the next try brings it back as new.
    p.Drag(c.GetTransform().Position(), {200, 300});
    EXPECT_EQ(c.MyChair(), p.chairs[1]);
    p.RunFor(1.1);
    c.Serve(true);
    // Eating takes 1.5 seconds and leaving 2, so the limit of 3.7 is enough. The run stops at the
    // first frame with the guest inactive, before another try has brought it back, which is why
    // `arrivals` is still 1.
    ASSERT_TRUE(p.run.RunUntil([&] { return !guest.ActiveSelf(); }, 1.6 + 2.1));
    EXPECT_EQ(p.arrivals, 1);
    // Tries come every half second, so one falls within 0.6 wherever in the interval the guest
    // happened to leave.
    ASSERT_TRUE(p.run.RunUntil([&] { return guest.ActiveSelf(); }, 0.6));
    EXPECT_EQ(p.arrivals, 2);
    EXPECT_EQ(c.curState, State::Idle);
    EXPECT_EQ(c.MyChair(), nullptr);
    EXPECT_EQ(c.MyOrder(), nullptr);
    EXPECT_FALSE(c.IsWaitingForOrder());
    EXPECT_FALSE(c.IsSatisfied());
    EXPECT_FALSE(c.OrderPrompt->Owner().ActiveSelf());
    EXPECT_EQ(guest.transform.Position(), Vec2(-450, -700));
    // The run stopped as the guest appeared, so the countdown still reads nearly its full 2
    // seconds. The tolerance of 0.05 is three frames.
    EXPECT_NEAR(c.PatienceTimerOf()->CurrentTimerValue, 2, 0.05);
    EXPECT_TRUE(c.PatienceTimerOf()->Enabled());
    // Draggable again, and a second visit runs its entries again.
    p.Drag(c.GetTransform().Position(), {200, 0});
    EXPECT_EQ(c.curState, State::Ordering);
    p.RunFor(1.1);
    EXPECT_EQ(p.run.CountLogged("I Ordered:Tinola"), 2u);
    // Its patience, switched off by the meal, counts again: unserved, it leaves.
    p.RunFor(2.2);
    EXPECT_EQ(p.run.CountLogged("I am angery nepu"), 1u);
}

TEST(Spawner, WithNothingToMakeOrNowhereToPutItSaysSoOnceAndRunsOn) {
    Dining d;
    d.run.ExpectError("Spawner: No spawn locations; nothing appears");
    d.run.ExpectError("Spawner: No templates in PooledObject; nothing appears");
    Spawner* spawner = nullptr;
    d.Load(0, [&](Scene& s) {
        spawner = s.CreateObject("Spawner")->AddComponent<Spawner>();
        // With an interval of 0.1 the second that follows has room for about ten tries, so two
        // error lines in all mean the complaints are not repeated at each one.
        spawner->Intervals = 0.1f;
    });
    d.RunFor(1);
    EXPECT_TRUE(spawner->PooledObjectList.empty());
    EXPECT_EQ(d.run.ErrorLines().size(), 2u);
}

// A menu with no dishes says so once; a customer seated at it leaves and gives its chair back.
TEST(Menus, AnEmptyMenuIsReportedOnceAndItsCustomersLeaveRatherThanWaitForever) {
    Dining d;
    d.run.ExpectError("Room: No dishes in MenuList; customers cannot order");
    d.Load(2, [](Scene& s) { s.Find("Room")->GetComponent<Menu>()->MenuList.clear(); });
    for (Customer* c : d.customers) {
        // Both customers use chair A in turn, so seating the second relies on the first having
        // given it back. The first visit takes five frames of dragging plus 1.1 and 2.1 seconds,
        // about 3.3 in all, and the second still has some of its 4 seconds of patience left.
        d.Drag(d.At(*c), {200, 0});
        d.RunFor(1.1);
        EXPECT_EQ(c->curState, State::Leaving);
        EXPECT_EQ(c->MyOrder(), nullptr);
        EXPECT_FALSE(d.chairs[0]->isOccupied);
        d.RunFor(2.1);
        EXPECT_FALSE(c->Owner().ActiveSelf());
    }
    EXPECT_EQ(d.run.ErrorLines().size(), 1u);
    EXPECT_EQ(d.run.CountLogged("I am angery nepu"), 2u);
}

// Walks while "isMoving" is set; its second layer carries the dish.
constexpr const char* kCookController = R"({
  "parameters": [ { "name": "isMoving", "type": "bool" } ],
  "layers": [ { "states": [ { "name": "Standing" } ] }, { "states": [ { "name": "Carrying" } ] } ]
})";

// The cook: a kitchen waypoint up the aisle, a table's waypoint by chair A.
struct Service : Dining {
    SceneObject* cook = nullptr;
    ServingPhaseController* serving = nullptr;
    PathManager* path = nullptr;
    Score* score = nullptr;
    Animator* animator = nullptr;
    Timer* countdown = nullptr;
    Canvas* countdownCanvas = nullptr;
    Image* held = nullptr;
    std::map<std::string, Waypoint*> stops;

    explicit Service(int customerCount = 1) {
        Load(customerCount, [&](Scene& s) {
            // Kitchen and Aisle are 700 units apart, Aisle and Table 200. At 1000 units a second
            // the cook needs 0.7 second for the first leg and 0.2 for the second, and the waits in
            // the serving tests are built on that.
            for (const auto& [name, at] : {std::pair{"Kitchen", Vec2(0, 600)}, std::pair{"Aisle", Vec2(0, -100)},
                                           std::pair{"Table", Vec2(200, -100)}}) {
                SceneObject* o = s.CreateObject(name);
                o->transform.SetPosition(at);
                o->tag = Waypoint::kTag;
                stops[name] = o->AddComponent<Waypoint>();
                stops[name]->LeadsToStage = false;
            }
            // Each waypoint goes into the other's list, because the cook walks the route both
            // ways. Kitchen and Table get no link of their own, which leaves the aisle as the one
            // way between them.
            auto link = [&](const char* a, const char* b) {
                stops[a]->Neighbors.emplace_back(stops[b]);
                stops[b]->Neighbors.emplace_back(stops[a]);
            };
            link("Kitchen", "Aisle");
            link("Aisle", "Table");
            SceneObject* hud = s.CreateObject("Hud");
            hud->AddComponent<Canvas>();
            SceneObject* dish = s.CreateObject("HeldDish", hud);
            dish->AddComponent<UiRect>()->size = {80, 80};
            held = dish->AddComponent<Image>();
            SceneObject* countdownObject = s.CreateObject("Countdown");
            countdownCanvas = countdownObject->AddComponent<Canvas>();

            cook = s.CreateObject("Cook");
            // The cook begins on the Aisle point, 700 units below the kitchen, so the first
            // PrepareDish involves a walk before any cooking.
            cook->transform.SetPosition({0, -100});
            path = cook->AddComponent<PathManager>();
            path->MoveSpeed = 1000;
            path->SetStartNode(&stops["Kitchen"]->Owner());
            countdown = cook->AddComponent<Timer>();
            countdown->TimerCanvas = countdownCanvas;
            score = cook->AddComponent<Score>();
            animator = cook->AddComponent<Animator>();
            animator->controller = hud_test::LoadController("Cook", kCookController);
            serving = cook->AddComponent<ServingPhaseController>();
            serving->servingDishHeldImage = held;
            serving->LayerMask = 1;
        });
    }
    Vec2 CookAt() const { return cook->transform.Position(); }
    // Seated at chair A, its order shown.
    void SeatAndOrder(Customer& c) {
        Drag(At(c), {200, 0});
        RunFor(1.1);
    }
    // `seconds` has to cover the walk as well as the cooking: from the aisle Tinola needs 0.7 + 1
    // = 1.7. With less, this returns while the cook is still busy and holds nothing.
    void Prepare(Order* dish, double seconds) {
        serving->PrepareDish(dish);
        RunFor(seconds);
    }
};

TEST(Serving, TheCookWalksTheRouteToTheKitchenCountsDownThenCarriesTheDishBack) {
    Service s;
    Customer& c = *s.customers[0];
    s.SeatAndOrder(c);
    int preppingStart = 0;
    int preppingEnd = 0;
    s.serving->OnPreppingStart.AddListener([&] { ++preppingStart; });
    s.serving->OnPreppingEnd.AddListener([&] { ++preppingEnd; });
    EXPECT_FALSE(s.countdown->Enabled());
    // Marked after the customer has ordered, so the lines compared at the end begin with the
    // cook's work and leave out the seating.
    const std::size_t from = s.run.LineCount();
    s.serving->PrepareDish(s.tinola);
    EXPECT_TRUE(s.serving->IsMoving());
    EXPECT_FALSE(s.held->Owner().ActiveSelf());
    std::vector<Vec2> points;  // where it stood each frame
    // RunUntil tests this condition frame by frame, so it doubles as a recorder of the cook's
    // path. It stops at the first frame in which cooking has begun, with the cook just arrived.
    ASSERT_TRUE(s.run.RunUntil([&] {
        points.push_back(s.CookAt());
        return preppingStart > 0;
    }));
    for (const Vec2 p : points) EXPECT_EQ(p.x, 0) << "it keeps to the aisle";
    EXPECT_EQ(s.CookAt(), Vec2(0, 600));
    // The countdown shows while the dish cooks: the dish's time, counted down.
    EXPECT_TRUE(s.countdown->Enabled());
    EXPECT_TRUE(s.countdownCanvas->Enabled());
    EXPECT_FLOAT_EQ(s.countdown->TimerValue, 1);
    s.RunFor(0.5);
    EXPECT_NEAR(s.countdown->CurrentTimerValue, 0.5, 0.05);
    EXPECT_EQ(s.serving->servingDishHeld, nullptr);
    // Together with the half second above this makes 1.05, just past the dish's preparation time
    // of 1.
    s.RunFor(0.55);
    EXPECT_EQ(preppingEnd, 1);
    EXPECT_FALSE(s.countdownCanvas->Enabled());
    EXPECT_EQ(s.serving->servingDishHeld, s.tinola);
    EXPECT_TRUE(s.held->Owner().ActiveSelf());
    EXPECT_FALSE(s.serving->IsMoving());

    // The customer has 4 seconds of patience from its order. The walk up, the cooking and the walk
    // back take about 0.7 + 1.05 + 0.9, so it is still waiting; a slower cook or a longer dish
    // could find it gone.
    s.Tap(s.At(c));
    points.clear();
    ASSERT_TRUE(s.run.RunUntil([&] {
        points.push_back(s.CookAt());
        return !s.serving->IsMoving();
    }));
    EXPECT_EQ(s.CookAt(), Vec2(200, -100));
    // Down the aisle first, then across to the table.
    EXPECT_TRUE(std::find(points.begin(), points.end(), Vec2(0, -100)) != points.end());
    EXPECT_EQ(s.run.LinesSince(from), (std::vector<std::string>{"Prepping: Tinola", "PrepTime: 1", "Finished preppingTinola",
                                                                "Customer1", "Correct Order"}));
    EXPECT_EQ(preppingStart, 1);
}

TEST(Serving, TheCookShowsWalkingOnlyOnTheWayAndCarriesOnlyWhileItHoldsADish) {
    Service s;
    Customer& c = *s.customers[0];
    s.SeatAndOrder(c);
    // Placing the cook at its goal takes the walk out of the test, so a frame later it is cooking:
    // neither walking nor yet carrying.
    s.cook->transform.SetPosition({0, 600});  // already at the kitchen
    s.serving->PrepareDish(s.tinola);
    s.Step();
    EXPECT_FALSE(s.animator->GetBool("isMoving"));
    EXPECT_EQ(s.animator->GetLayerWeight(1), 0);
    s.RunFor(1.1);
    EXPECT_EQ(s.animator->GetLayerWeight(1), 1);
    s.Tap(s.At(c));
    EXPECT_TRUE(s.animator->GetBool("isMoving"));
    ASSERT_TRUE(s.run.RunUntil([&] { return !s.serving->IsMoving(); }));
    // Walking and carrying end together, since the dish is handed over on arrival.
    EXPECT_FALSE(s.animator->GetBool("isMoving"));
    EXPECT_EQ(s.animator->GetLayerWeight(1), 0);
}

TEST(Serving, TheDishServedDecidesTheScoreAndTheCustomersWay) {
    struct Case {
        const char* what;
        std::string dishName;
        int dishScore;
        float score;
        State state;
        const char* line;
    };
    // The dish ordered earns its own score, 100. A wrong one earns 25 whether its score is 150 or
    // 100, so that amount does not depend on the dish. The last row has the right score but a name
    // in lower case, which is enough to make it wrong.
    const Case cases[] = {
        {"the dish it ordered", "Tinola", 100, 100, State::Eating, "Correct Order"},
        {"another dish, which still earns a little", "Adobo", 150, 25, State::Leaving, "Wrong Order"},
        {"a name that differs in case only", "tinola", 100, 25, State::Leaving, "Wrong Order"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Service s;
        Customer& customer = *s.customers[0];
        customer.EatingDuration = 10;  // still at the table when the second dish comes
        s.SeatAndOrder(customer);
        // This is a new Order, an asset called TinolaDishOrder in the first row, which then gets
        // the plain name. It is not the object on the menu, so the first row passes only if dishes
        // are matched by name and not by identity.
        Order* dish = Dish(c.dishName + "Dish", 0.2f, c.dishScore);
        dish->Name = c.dishName;
        s.Prepare(dish, 1.5);
        ASSERT_EQ(s.serving->servingDishHeld, dish);
        int startedEating = 0;
        customer.OnStartEating.AddListener([&] { ++startedEating; });
        s.Tap(s.At(customer));
        ASSERT_TRUE(s.run.RunUntil([&] { return !s.serving->IsMoving(); }));
        s.Step(2);
        EXPECT_FLOAT_EQ(s.score->TotalScore, c.score);
        EXPECT_EQ(startedEating, c.state == State::Eating ? 1 : 0);
        EXPECT_EQ(customer.curState, c.state);
        EXPECT_TRUE(s.run.Logged(c.line));
        EXPECT_EQ(s.serving->servingDishHeld, nullptr);
        EXPECT_FALSE(s.held->Owner().ActiveSelf());

        // Served once, it waits for nothing more: a second dish brought to it is not taken or scored.
        const std::size_t prepared = s.run.CountLogged("Finished preppingTinola");
        // From the table the cook walks 0.2 + 0.7 second and cooks for 1, which makes 1.9, just
        // inside the 2 given.
        s.Prepare(s.tinola, 2);
        s.Tap(s.At(customer));
        s.RunFor(1);
        EXPECT_FLOAT_EQ(s.score->TotalScore, c.score);
        EXPECT_EQ(s.run.CountLogged(c.line), 1u);
        EXPECT_EQ(s.serving->servingDishHeld, s.tinola);
        EXPECT_EQ(s.run.CountLogged("Finished preppingTinola"), prepared + 1);
    }
}

TEST(Serving, TapsAndDishesThatLeadNowhereAreIgnored) {
    Service s(2);
    Customer& seated = *s.customers[0];
    Customer& unseated = *s.customers[1];
    s.SeatAndOrder(seated);
    // Empty-handed: a tap on a waiting customer is only named.
    s.Tap(s.At(seated));
    EXPECT_FALSE(s.serving->IsMoving());
    EXPECT_TRUE(s.run.Logged("Customer1"));
    s.Prepare(s.tinola, 2);
    // A second dish while one is held is not prepared.
    s.serving->PrepareDish(s.adobo);
    EXPECT_EQ(s.run.CountLogged("Prepping: Adobo"), 0u);
    EXPECT_EQ(s.serving->servingDishHeld, s.tinola);
    // A customer not yet waiting for a dish does not send the cook.
    s.Tap(s.At(unseated));
    EXPECT_FALSE(s.serving->IsMoving());
    EXPECT_EQ(s.CookAt(), Vec2(0, 600));
    // A press on a control drawn over the customer is the control's, not the room's.
    SceneObject* panel = s.scene->CreateObject("Panel", s.held->Owner().Parent());
    auto* rect = panel->AddComponent<UiRect>();
    // The offset counts from the middle of the canvas, so taking (540, 960) off the screen point
    // puts the panel right over the seated customer. At 300 units square it covers the customer's
    // whole box of 100.
    rect->offset = Dining::ScreenOf(s.At(seated)) - Vec2(540, 960);
    rect->size = {300, 300};
    panel->AddComponent<Image>();
    s.Tap(s.At(seated));
    EXPECT_FALSE(s.serving->IsMoving());
    panel->SetActive(false);
    // The customer left while the cook walked over: the dish stays in hand.
    s.Tap(s.At(seated));
    // Called directly instead of waiting for patience to run out. The walk takes 0.9 second and
    // leaving 2, so the customer is still in the room when the cook arrives.
    seated.LeavingState();
    ASSERT_TRUE(s.run.RunUntil([&] { return !s.serving->IsMoving(); }));
    EXPECT_TRUE(s.run.Logged("Customer1 no longer waits for a dish"));
    EXPECT_EQ(s.serving->servingDishHeld, s.tinola);
    EXPECT_FLOAT_EQ(s.score->TotalScore, 0);
}

TEST(Serving, ADishPickedWhilePreparingAnotherReplacesIt) {
    Service s;
    s.serving->PrepareDish(s.adobo);
    // After 0.7 second of walking, about half a second of Adobo's 2 has passed when the other dish
    // is picked. The cook is already in the kitchen, so Tinola needs just its own 1 second and is
    // ready within the next 1.2.
    s.RunFor(1.2);
    s.serving->PrepareDish(s.tinola);
    s.RunFor(1.2);
    EXPECT_EQ(s.serving->servingDishHeld, s.tinola);
    // Adobo left alone would have been done 2.7 seconds after the start. This wait brings the test
    // to 4.4, so a countdown still running for it would have shown by now.
    s.RunFor(2);
    EXPECT_EQ(s.run.CountLogged("Finished preppingAdobo"), 0u);
    EXPECT_EQ(s.serving->servingDishHeld, s.tinola);
}

TEST(Score, ShowsWholePointsWithoutADecimalPoint) {
    Dining d;
    Score* score = nullptr;
    Text* text = nullptr;
    d.Load(0, [&](Scene& s) {
        SceneObject* hud = s.CreateObject("Hud");
        hud->AddComponent<Canvas>();
        SceneObject* label = s.CreateObject("Score", hud);
        label->AddComponent<UiRect>();
        text = label->AddComponent<Text>();
        score = label->AddComponent<Score>();
        score->ScoreText = text;
    });
    // The amounts add up in one score, so the rows depend on their order: 100, then 125, then
    // 125.5. The last one shows that a half is kept and not rounded away.
    for (const auto& [earn, shown] : {std::pair{100.0f, "100"}, std::pair{25.0f, "125"}, std::pair{0.5f, "125.5"}}) {
        score->EarnScore(earn);
        d.Step();
        EXPECT_EQ(text->text, shown);
    }
}

}  // namespace
}  // namespace simmer
