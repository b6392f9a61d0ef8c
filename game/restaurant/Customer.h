#pragma once

#include <cstdint>
#include <span>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/EnumName.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"

namespace simmer {

class Chair;
class DroppableToChair;
class Image;
class Menu;
class Order;
class SpriteOutline;
class Timer;

// A restaurant customer, one visit at a time: it waits to be seated, is dragged
// onto a chair, orders, waits for the dish with limited patience, eats and
// leaves, happy or not. Pooled: the spawner starts each visit with ResetObject.
class Customer : public Component {
public:
    static void Describe(TypeBuilder<Customer>& type);

    enum class FSMState : std::int32_t {
        Idle = 0,
        Queuing = 1,  // never entered
        Ordering = 2,
        ReadyToOrder = 3,  // never entered
        Eating = 4,
        Leaving = 5,
        WaitingForOrder = 6,
    };

    // Unset, the menu among the customer's parents (the spawner's restaurant).
    Ref<Menu> menu;
    float PatienceTimer = 10;
    float Speed = 0.02f;  // world units per second
    float OrderingDuration = 3;
    float EatingDuration = 3.5f;
    Ref<Image> OrderPrompt;
    Vec2 Destination;
    FSMState curState = FSMState::Idle;

    Event<> OnEnterQueue;
    Event<> OnStartOrdering;
    Event<> OnOrderingEnd;
    Event<> OnOrderTaken;
    Event<> OnStartEating;
    Event<> OnEatingEnd;
    Event<> OnLeavingSatisfied;
    Event<> OnLeavingDissatisfied;

    Chair* MyChair() const;
    void SetMyChair(Chair* chair);
    Order* MyOrder() const { return myOrder; }
    bool IsReadyToOrder() const { return isReadyToOrder; }
    bool IsWaitingForOrder() const { return isWaitingForOrder; }
    bool IsSatisfied() const { return satisfied; }
    bool HasDestination() const { return hasDestination; }
    void SetDestination(Vec2 destination);
    SpriteOutline* GetSpriteOutline() const;
    Timer* PatienceTimerOf() const;

    // Takes the dish it is brought: the order matched, it eats, otherwise it
    // leaves. Once only: served, it waits for nothing more.
    void Serve(bool rightDish);

    void ResetObject();
    void LeavingState();
    void MoveUpInQueue();

    void OnCreate() override;
    void Update() override;

private:
    void EnterOrdering();
    void EnterWaitingForOrder();
    void EnterEating();
    Routine Ordering();
    Routine Eating();
    Routine Leave();
    void ReplaceDroppable();

    Ref<Chair> myChair;
    Order* myOrder = nullptr;
    bool isReadyToOrder = false;
    bool isWaitingForOrder = false;
    bool satisfied = false;
    bool hasDestination = false;
    // Each entry runs once per visit, however long its state lasts.
    bool orderingEntry = true;
    bool waitingEntry = true;
    bool eatingEntry = true;
    bool leavingEntry = true;
    Ref<SpriteOutline> spriteOutline;
    Ref<Timer> timer;
    Ref<DroppableToChair> droppable;
};

std::span<const EnumName<Customer::FSMState>> EnumNamesOf(Customer::FSMState);

}  // namespace simmer
