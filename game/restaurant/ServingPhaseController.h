#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"

namespace simmer {

class Animator;
class Customer;
class Image;
class Order;
class PathManager;
class Score;
class Timer;

// The cook of the restaurant: a dish picked from the menu is prepared at the
// kitchen (walked to along the waypoints, then a countdown), carried, and
// served to the waiting customer tapped next, for points.
class ServingPhaseController : public Component {
public:
    static void Describe(TypeBuilder<ServingPhaseController>& type);

    // What a wrong dish still earns.
    static constexpr float kWrongDishScore = 25;

    Order* servingDishHeld = nullptr;
    Ref<Image> servingDishHeldImage;
    int LayerMask = 0;
    Event<> OnPreppingStart;
    Event<> OnPreppingEnd;

    bool IsMoving() const { return moving; }

    void PrepareDish(Order* servingDish);

    void OnCreate() override;
    void Update() override;

private:
    Routine Preparing(Order* dish, float prepTime);
    Routine ServeCustomer(Ref<Customer> customer);
    bool Arrived() const;
    void SetWalking(bool walking);

    Ref<PathManager> pathManager;
    Ref<Timer> timer;
    Ref<Animator> animator;
    Ref<Score> score;
    bool moving = false;
    RoutineHandle preparing;
};

}  // namespace simmer
