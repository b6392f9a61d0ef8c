#include "game/restaurant/ServingPhaseController.h"

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/hud/Timer.h"
#include "game/restaurant/Customer.h"
#include "game/restaurant/Order.h"
#include "game/restaurant/Score.h"
#include "game/worldmap/PathManager.h"
#include "game/worldmap/Waypoint.h"

namespace simmer {

void ServingPhaseController::Describe(TypeBuilder<ServingPhaseController>& type) {
    type.Field("servingDishHeld", &ServingPhaseController::servingDishHeld)
        .Field("servingDishHeldImage", &ServingPhaseController::servingDishHeldImage)
        .Field("LayerMask", &ServingPhaseController::LayerMask)
        .Field("OnPreppingStart", &ServingPhaseController::OnPreppingStart)
        .Field("OnPreppingEnd", &ServingPhaseController::OnPreppingEnd)
        .Method("PrepareDish", &ServingPhaseController::PrepareDish);
}

void ServingPhaseController::OnCreate() {
    pathManager = GetComponent<PathManager>();
    timer = GetComponent<Timer>();
    animator = GetComponent<Animator>();
    score = GetComponent<Score>();
    // The countdown shows only while a dish is being prepared.
    if (Timer* t = timer.Get()) t->DisableTimer();
}

void ServingPhaseController::SetWalking(bool walking) {
    if (Animator* a = animator.Get()) a->SetFlag("isMoving", walking);
}

bool ServingPhaseController::Arrived() const {
    const PathManager* path = pathManager.Get();
    const Waypoint* goal = path ? path->LastNode() : nullptr;
    if (!goal) return false;
    return (GetTransform().Position() - goal->GetTransform().Position()).SqrLength() <= 1e-10f;
}

void ServingPhaseController::Update() {
    if (!Input::MousePressed(0)) return;
    const Vec2 point = Input::MousePosition();
    // A press on a control (the menu, the fader) is not a tap in the restaurant.
    if (EventSystem::UiTargetAt(point)) return;
    const Camera* camera = Camera::Primary();
    if (!camera) return;
    // The camera looks straight down the z axis: what the ray through the
    // pointer meets is what lies under the pointer's point.
    const std::vector<Collider2D*> hits = Physics2D::OverlapPointAll(camera->ScreenToWorld(point), LayerMask);
    if (hits.empty()) return;
    SceneObject& hit = hits.front()->Owner();
    Log::Info("{0}", hit.Name());
    auto* customer = hit.GetComponent<Customer>();
    if (moving || !servingDishHeld || !customer || !customer->IsWaitingForOrder()) return;
    PathManager* path = pathManager.Get();
    if (!path || !path->NavigateTo(customer->GetTransform().Position())) return;
    moving = true;
    SetWalking(true);
    StartRoutine(ServeCustomer(customer));
}

void ServingPhaseController::PrepareDish(Order* servingDish) {
    if (servingDishHeld || !servingDish) return;
    PathManager* path = pathManager.Get();
    const SceneObject* kitchen = path ? path->StartNode() : nullptr;
    if (!kitchen || !path->NavigateTo(kitchen->transform.Position())) {
        Log::Error("{0}: No way to the kitchen; set the PathManager's startNode to a waypoint", Name());
        return;
    }
    if (Image* held = servingDishHeldImage.Get()) held->Owner().SetActive(false);
    Timer* t = timer.Get();
    if (t) t->TimerValue = servingDish->PrepTime;
    // The dish picked last is the one prepared: one picked before it, still
    // on its way or in the pot, is given up.
    StopRoutine(preparing);
    if (t) t->DisableTimer();
    Log::Info("Prepping: {0}", servingDish->Name);
    Log::Info("PrepTime: {0}", servingDish->PrepTime);
    // Walking before the routine looks: a cook already at the kitchen stops at once.
    moving = true;
    SetWalking(true);
    preparing = StartRoutine(Preparing(servingDish, servingDish->PrepTime));
}

Routine ServingPhaseController::Preparing(Order* dish, float prepTime) {
    while (!Arrived()) co_await NextFrame();
    SetWalking(false);
    OnPreppingStart.Invoke();
    if (Timer* t = timer.Get()) {
        t->ResetTimer();
        t->EnableTimer();
    }
    co_await WaitSeconds(prepTime);
    OnPreppingEnd.Invoke();
    if (Timer* t = timer.Get()) t->DisableTimer();
    servingDishHeld = dish;
    if (Image* held = servingDishHeldImage.Get()) {
        held->sprite = dish->Sprite;
        held->Owner().SetActive(true);
    }
    moving = false;
    if (Animator* a = animator.Get()) a->SetLayerWeight(1, 1);
    Log::Info("Finished prepping{0}", dish->Name);
}

Routine ServingPhaseController::ServeCustomer(Ref<Customer> customer) {
    while (!Arrived()) co_await NextFrame();
    SetWalking(false);
    moving = false;
    Customer* served = customer.Get();
    // Gone while the cook walked over (its patience ran out): the dish stays in hand.
    if (!served || !served->IsWaitingForOrder() || !servingDishHeld) {
        Log::Info("{0} no longer waits for a dish", served ? served->Name() : std::string("The customer"));
        co_return;
    }
    const Order* ordered = served->MyOrder();
    const bool right = ordered && ordered->Name == servingDishHeld->Name;
    served->Serve(right);
    if (Score* total = score.Get()) total->EarnScore(right ? static_cast<float>(servingDishHeld->ScoreValue) : kWrongDishScore);
    Log::Info(right ? "Correct Order" : "Wrong Order");
    servingDishHeld = nullptr;
    if (Image* held = servingDishHeldImage.Get()) held->Owner().SetActive(false);
    if (Animator* a = animator.Get()) a->SetLayerWeight(1, 0);
}

}  // namespace simmer
