#include "engine/platform/EngineSystems.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/EventSystem.h"

namespace simmer {

void InstallEngineSystems(Engine& engine) {
    engine.physicsStep = [](float dt) { Physics2D::Step(dt); };
    EventSystem::SetWorldTargetFinder([](Vec2 point) { return Physics2D::PointerTarget(point); });
    engine.inputPhase = [] {
        Input::UpdateFrame();
        EventSystem::ProcessPointers();
    };
}

}  // namespace simmer
