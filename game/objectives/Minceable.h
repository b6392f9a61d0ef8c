#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

namespace simmer {

class AnimationController;
class Animator;

// An ingredient minced by taps; its look moves through its controllers in order.
class Minceable : public Component {
public:
    static void Describe(TypeBuilder<Minceable>& type);

    std::vector<AnimationController*> animatorControllers;
    Event<> OnMince;

    int CurrentAnimatorController() const { return currentAnimatorController; }

    // Applies the next look; once the list is used up the last look stays.
    void UpdateCurrentAnimatorController();
    void Mince();

    void OnCreate() override;

private:
    Ref<Animator> animator;
    int currentAnimatorController = 0;
};

}  // namespace simmer
