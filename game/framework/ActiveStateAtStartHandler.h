#pragma once

#include "engine/core/Component.h"

namespace simmer {

// Sets its object's active flag as the scene starts.
class ActiveStateAtStartHandler : public Component {
public:
    static void Describe(TypeBuilder<ActiveStateAtStartHandler>& type);

    bool activeAtStart = true;

    void Start() override { Owner().SetActive(activeAtStart); }
};

}  // namespace simmer
