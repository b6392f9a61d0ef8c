#pragma once

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/testing/TestRun.h"
#include "engine/ui/EventSystem.h"

namespace simmer::testing {

// Each frame's input, and its presses and releases routed to UI objects.
inline void PointerRouting(Engine& engine) {
    AddInputStep(engine, [] {
        Input::UpdateFrame();
        EventSystem::ProcessPointers();
    });
}

}  // namespace simmer::testing
