#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace simmer {

class Animator;

// Food that can be flipped in the pan: Flip plays the "Flip" trigger of its animator.
class Flippable : public Component {
public:
    static void Describe(TypeBuilder<Flippable>& type);

    void Flip();

    void OnCreate() override;

private:
    Ref<Animator> animator;
};

}  // namespace simmer
