#include "game/worldmap/PlayerAdventureController.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/worldmap/Direction.h"

namespace simmer {
namespace {
constexpr const char* kMoving = "isMoving";
}

void PlayerAdventureController::Describe(TypeBuilder<PlayerAdventureController>& type) {
    type.Field("Speed", &PlayerAdventureController::Speed)
        .Field("LayerMask", &PlayerAdventureController::LayerMask)
        .Field("minX", &PlayerAdventureController::minX)
        .Field("maxX", &PlayerAdventureController::maxX)
        .Field("MainCamera", &PlayerAdventureController::MainCamera)
        .Method("EnableAction", &PlayerAdventureController::EnableAction)
        .Method("DisableAction", &PlayerAdventureController::DisableAction)
        .Faults(&PlayerAdventureController::AuthoredFaults);
}

std::vector<std::string> PlayerAdventureController::AuthoredFaults() const {
    std::vector<std::string> faults;
    if (!MainCamera) faults.emplace_back("No MainCamera; taps cannot be placed in the world");
    if (LayerMask == 0) faults.emplace_back("LayerMask names no layer; taps hit nothing");
    if (Speed <= 0) faults.push_back(Log::Format("Speed is {0}; it must be above 0 for the character to walk", Speed));
    if (minX > maxX) faults.push_back(Log::Format("minX {0} lies beyond maxX {1}", minX, maxX));
    if (!GetComponent<Direction>()) faults.emplace_back("No Direction on this object; it cannot turn");
    return faults;
}

void PlayerAdventureController::Start() {
    direction = GetComponent<Direction>();
    body = GetComponent<Body2D>();
    animator = GetComponent<Animator>();
}

void PlayerAdventureController::DisableAction() {
    canAct = false;
    targetPos.x = GetTransform().Position().x;
    if (Animator* moving = animator.Get()) moving->SetFlag(kMoving, false);
}

void PlayerAdventureController::Update() {
    if (!Input::MousePressed(0) || !canAct) return;
    const Vec2 pointer = Input::MousePosition();
    // A press on a control (the talk button, say), or under the fader, is not a walk.
    if (EventSystem::UiTargetAt(pointer)) return;
    const Camera* camera = MainCamera.Get();
    if (!camera) return;
    // The camera looks straight down the z axis, so the ray from the tap's world
    // point into the scene meets whatever collider lies under that point.
    const Vec2 point = camera->ScreenToWorld(pointer);
    if (Physics2D::OverlapPointAll(point, LayerMask).empty()) return;
    targetPos = point;
    if (Direction* turn = direction.Get()) turn->CheckDirection(point.x);
}

// A target beyond the bounds is walked to as far as the bound, where the
// character stops: it does not walk on the spot against it.
void PlayerAdventureController::PhysicsStep() {
    Transform& transform = GetTransform();
    Vec2 position = transform.Position();
    const float goal = math::Clamp(targetPos.x, minX, maxX);
    Animator* moving = animator.Get();
    if (position.x != goal) {
        if (moving) moving->SetFlag(kMoving, true);
        position.x = math::StepToward(position.x, goal, std::max(Speed, 0.0f) * Time::FixedDeltaTime());
        if (position.x == goal && moving) moving->SetFlag(kMoving, false);
    }
    position.x = math::Clamp(position.x, minX, maxX);
    if (position != transform.Position()) transform.SetPosition(position);
}

}  // namespace simmer
