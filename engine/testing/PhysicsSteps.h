#pragma once

#include "engine/core/Engine.h"
#include "engine/physics/Physics2D.h"

namespace simmer::testing {

// The frame's physics steps: bodies move and trigger contacts are made.
inline void PhysicsSteps(Engine& engine) {
    engine.physicsStep = [](float seconds) { Physics2D::Step(seconds); };
}

}  // namespace simmer::testing
