/*
 * Runs a customer's visit as a state machine. Update looks at curState every frame and calls the
 * matching Enter method, which a flag limits to one run; the Ordering and Eating routines wait out
 * their time and then set the next state. Two steps come from outside: dropping the customer on a
 * chair sets Ordering, and Serve decides between Eating and Leaving. ResetObject has to run before
 * an object is used for another visit, because it sets the entry flags again.
 */
#include "game/restaurant/Customer.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/hud/Timer.h"
#include "game/restaurant/Chair.h"
#include "game/restaurant/DroppableToChair.h"
#include "game/restaurant/Menu.h"
#include "game/restaurant/Order.h"
#include "game/restaurant/SpriteOutline.h"

namespace simmer {

namespace {
constexpr EnumName<Customer::FSMState> kStateNames[] = {
    {"Idle", Customer::FSMState::Idle},
    {"Queuing", Customer::FSMState::Queuing},
    {"Ordering", Customer::FSMState::Ordering},
    {"ReadyToOrder", Customer::FSMState::ReadyToOrder},
    {"Eating", Customer::FSMState::Eating},
    {"Leaving", Customer::FSMState::Leaving},
    {"WaitingForOrder", Customer::FSMState::WaitingForOrder},
};
constexpr float kLeavingSeconds = 2;
}  // namespace

// The argument's value is unused; its type alone selects this overload.
std::span<const EnumName<Customer::FSMState>> EnumNamesOf(Customer::FSMState) { return kStateNames; }

void Customer::Describe(TypeBuilder<Customer>& type) {
    type.Field("Menu", &Customer::menu)
        .Field("PatienceTimer", &Customer::PatienceTimer)
        .Field("Speed", &Customer::Speed)
        .Field("OrderingDuration", &Customer::OrderingDuration)
        .Field("EatingDuration", &Customer::EatingDuration)
        .Field("OrderPrompt", &Customer::OrderPrompt)
        .Field("OnEnterQueue", &Customer::OnEnterQueue)
        .Field("OnStartOrdering", &Customer::OnStartOrdering)
        .Field("OnOrderingEnd", &Customer::OnOrderingEnd)
        .Field("OnOrderTaken", &Customer::OnOrderTaken)
        .Field("OnStartEating", &Customer::OnStartEating)
        .Field("OnEatingEnd", &Customer::OnEatingEnd)
        .Field("OnLeavingSatisfied", &Customer::OnLeavingSatisfied)
        .Field("OnLeavingDissatisfied", &Customer::OnLeavingDissatisfied)
        .Method("ResetObject", &Customer::ResetObject)
        .Method("LeavingState", &Customer::LeavingState)
        .Method("MoveUpInQueue", &Customer::MoveUpInQueue);
}

void Customer::OnCreate() {
    timer = GetComponent<Timer>();
    if (Timer* t = timer.Get()) t->TimerValue = PatienceTimer;
    spriteOutline = GetComponent<SpriteOutline>();
    if (SpriteOutline* outline = spriteOutline.Get()) outline->SetEnabled(false);
    droppable = GetComponent<DroppableToChair>();
    if (!menu) menu = GetComponentInParent<Menu>();
    curState = FSMState::Idle;
}

void Customer::Update() {
    switch (curState) {
        case FSMState::Ordering:
            if (orderingEntry) EnterOrdering();
            break;
        case FSMState::WaitingForOrder:
            if (waitingEntry) EnterWaitingForOrder();
            break;
        case FSMState::Eating:
            if (eatingEntry) EnterEating();
            break;
        case FSMState::Leaving: LeavingState(); break;
        // Idle needs no work here: DroppableToChair sets Ordering once the customer is dropped on
        // a free chair.
        default: break;
    }
}

void Customer::EnterOrdering() {
    orderingEntry = false;
    // Seated, the customer can no longer be dragged. The reference is cleared as well, so that
    // ReplaceDroppable does not destroy the same component again.
    if (DroppableToChair* drag = droppable.Get()) Destroy(drag);
    droppable.Reset();
    OnStartOrdering.Invoke();
    // Patience does not run while the customer chooses; EnterWaitingForOrder switches it on again.
    if (Timer* t = timer.Get()) t->DisableTimer();
    StartRoutine(Ordering());
}

Routine Customer::Ordering() {
    co_await WaitSeconds(OrderingDuration);
    const Menu* list = menu.Get();
    myOrder = list ? list->ChooseOrder() : nullptr;
    if (!myOrder) {
        // Nothing to order (the menu has said so as it started): it gives the chair
        // back rather than sit there for good.
        LeavingState();
        co_return;
    }
    isReadyToOrder = true;
    OnOrderingEnd.Invoke();
    // The prompt and the patience timer follow in the next Update, through EnterWaitingForOrder.
    curState = FSMState::WaitingForOrder;
    Log::Info("I Ordered:{0}", myOrder->Name);
}

void Customer::EnterWaitingForOrder() {
    waitingEntry = false;
    if (Image* prompt = OrderPrompt.Get()) {
        prompt->Owner().SetActive(true);
        if (myOrder) prompt->sprite = myOrder->Sprite;
    }
    OnOrderTaken.Invoke();
    isWaitingForOrder = true;
    if (Timer* t = timer.Get()) {
        t->EnableTimer();
        t->ResetTimer();
    }
}

void Customer::Serve(bool rightDish) {
    // Both tests matter: curState changes as the order is chosen, but isWaitingForOrder turns true
    // only in EnterWaitingForOrder, so a dish brought in between is refused.
    if (!isWaitingForOrder || curState != FSMState::WaitingForOrder) return;
    isWaitingForOrder = false;
    // After a wrong dish, the next Update calls LeavingState with satisfied still false, which
    // makes it an unhappy leave.
    curState = rightDish ? FSMState::Eating : FSMState::Leaving;
}

void Customer::EnterEating() {
    eatingEntry = false;
    // Set as the meal starts, not as it ends, so any leave from here on counts as a happy one.
    satisfied = true;
    if (Image* prompt = OrderPrompt.Get()) prompt->Owner().SetActive(false);
    StartRoutine(Eating());
    OnStartEating.Invoke();
    if (Timer* t = timer.Get()) t->DisableTimer();
}

Routine Customer::Eating() {
    co_await WaitSeconds(EatingDuration);
    OnEatingEnd.Invoke();
    curState = FSMState::Leaving;
}

// Once per visit, whether the state machine or the patience running out calls
// it: the chair is given back, the leave is told once, and the customer goes
// two seconds later, happy or not, which hands its place in the pool back.
void Customer::LeavingState() {
    // Update keeps calling this on every frame of the Leaving state until Leave switches the
    // object off; the flag turns those calls away.
    if (!leavingEntry) return;
    // Cleared before the events below are raised, so a listener that calls LeavingState again
    // returns at once.
    leavingEntry = false;
    curState = FSMState::Leaving;
    isWaitingForOrder = false;
    if (Chair* chair = myChair.Get()) chair->isOccupied = false;
    if (Timer* t = timer.Get()) t->DisableTimer();
    if (Image* prompt = OrderPrompt.Get()) prompt->Owner().SetActive(false);
    if (satisfied) {
        OnLeavingSatisfied.Invoke();
        Log::Info("I am happy nepu");
    } else {
        OnLeavingDissatisfied.Invoke();
        Log::Info("I am angery nepu");
    }
    StartRoutine(Leave());
}

Routine Customer::Leave() {
    co_await WaitSeconds(kLeavingSeconds);
    Owner().SetActive(false);
}

void Customer::ResetObject() {
    // A visit cut short leaves no routine of its own behind to end the next one.
    StopAllRoutines();
    myChair.Reset();
    myOrder = nullptr;
    isReadyToOrder = false;
    isWaitingForOrder = false;
    satisfied = false;
    hasDestination = false;
    // Without this, a reused customer would be seated and then stay in Ordering, since
    // EnterOrdering would not run a second time.
    orderingEntry = waitingEntry = eatingEntry = leavingEntry = true;
    if (SpriteOutline* outline = spriteOutline.Get()) outline->SetEnabled(false);
    // Listeners hear this with the visit's fields cleared, but before curState is Idle and the
    // drag component is replaced.
    OnEnterQueue.Invoke();
    curState = FSMState::Idle;
    if (Image* prompt = OrderPrompt.Get()) prompt->Owner().SetActive(false);
    if (Timer* t = timer.Get()) {
        // Switched off by the last visit's meal or leave: patience counts again.
        t->EnableTimer();
        t->ResetTimer();
    }
    ReplaceDroppable();
}

void Customer::ReplaceDroppable() {
    // A customer that was seated has already lost its drag component; one that left the queue
    // unseated still has it, and it is removed so that a single new one remains.
    if (DroppableToChair* old = droppable.Get()) Destroy(old);
    droppable = Owner().AddComponent<DroppableToChair>();
}

Timer* Customer::PatienceTimerOf() const { return timer.Get(); }

void Customer::SetDestination(Vec2 destination) {
    Destination = destination;
    // A separate flag, because no value of Destination itself could mean "none given".
    hasDestination = true;
}

void Customer::MoveUpInQueue() {
    if (!hasDestination) return;
    Transform& transform = GetTransform();
    const Vec2 at = transform.Position();
    const Vec2 left = Destination - at;
    // With a Speed of 2 and a frame of 0.1 seconds the step is 0.2: from 0.5 away, the remaining
    // way is scaled by 0.4, and from 0.1 away the customer lands on the destination. Already
    // there, the distance is 0 and the first branch is taken, so nothing is divided by zero.
    const float step = Speed * Time::DeltaTime();
    const float distance = std::sqrt(left.SqrLength());
    // Never past it: the last step lands on it.
    const Vec2 next = distance <= step ? Destination : at + left * (step / distance);
    transform.SetPosition(next);
    const Vec2 ahead = Destination - next;
    // Turns to face the way still ahead, in degrees: straight up, (0, 1), gives 90. On arrival
    // nothing is left to point along, and the last rotation stays.
    if (ahead.SqrLength() > 0) transform.SetRotation(std::atan2(ahead.y, ahead.x) * math::kRadToDeg);
}

Chair* Customer::MyChair() const { return myChair.Get(); }
void Customer::SetMyChair(Chair* chair) { myChair = chair; }
SpriteOutline* Customer::GetSpriteOutline() const { return spriteOutline.Get(); }
}  // namespace simmer
