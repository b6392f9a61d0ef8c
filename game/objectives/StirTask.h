#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "game/objectives/Task.h"

namespace simmer {

class CircleGestureDetector;

// Stir a number of clockwise circles in time, drawn anywhere with the finger;
// the circle detector on the task's own object counts them.
class StirTask : public Task {
public:
    static void Describe(TypeBuilder<StirTask>& type);

    int stirCountRequired = 2;
    Event<> OnStir;

    int CurrentStirCount() const { return currentStirCount; }

    void InvokeOnStir();

    void OnCreate() override;

protected:
    bool SuccessConditionMet() override { return currentStirCount >= stirCountRequired; }
    void Setup() override;
    void FinalizeTask() override;

private:
    Ref<CircleGestureDetector> circleGestureDetector;
    int currentStirCount = 0;
};

}  // namespace simmer
