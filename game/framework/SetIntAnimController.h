#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace simmer {

class Animator;

// Sets one integer parameter of its object's animator; bound to controls and animations.
class SetIntAnimController : public Component {
public:
    static void Describe(TypeBuilder<SetIntAnimController>& type);

    std::string parameterName = "State";

    void SetInt(int state);

    void OnCreate() override;

private:
    Ref<Animator> animator;
};

}  // namespace simmer
