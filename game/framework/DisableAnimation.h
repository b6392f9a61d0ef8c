#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace simmer {

class Animator;

// Switches the animator of its object on or off; a switched-off animator holds its pose.
class DisableAnimation : public Component {
public:
    static void Describe(TypeBuilder<DisableAnimation>& type);

    Animator* GetAnimator() const;
    void EnableComponent(bool enable);

    void Start() override;

private:
    Ref<Animator> animator;
};

}  // namespace simmer
