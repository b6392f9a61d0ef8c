#pragma once

#include <cstdint>
#include <span>

#include "engine/core/Ref.h"
#include "engine/data/EnumName.h"
#include "engine/events/Event.h"
#include "game/input/SwipeData.h"
#include "game/objectives/Task.h"

namespace simmer {

class Animator;
class SwipeDetector;

// Lay the lid on with a downward swipe, or lift it off with an upward one, in time.
class LidTask : public Task {
public:
    static void Describe(TypeBuilder<LidTask>& type);

    enum class State : std::int32_t { PutOn = 0, TakeOff = 1 };

    Ref<SceneObject> lid;
    State targetState = State::PutOn;
    Event<> OnLidOn;
    Event<> OnLidOff;

    State CurrentState() const { return currentState; }

    void CheckInput(SwipeData swipe);

    void OnCreate() override;

protected:
    bool SuccessConditionMet() override { return currentState == targetState; }
    void Setup() override;
    void FinalizeTask() override;

private:
    // Only what the player does during the task counts: it starts from the other
    // state, so a task is not met before any swipe (nor judged met if it never began).
    State currentState = State::TakeOff;
    State NotDone() const { return targetState == State::PutOn ? State::TakeOff : State::PutOn; }
    Ref<Animator> animator;
    Ref<SwipeDetector> swipeDetector;
};

std::span<const EnumName<LidTask::State>> EnumNamesOf(LidTask::State);

}  // namespace simmer
