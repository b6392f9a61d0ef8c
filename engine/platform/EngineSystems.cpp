#include "engine/platform/EngineSystems.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace simmer {

void InstallEngineSystems(Engine& engine) {
    engine.inputPhase = [] {
        Input::UpdateFrame();
        EventSystem::ProcessPointers();
    };
}

}  // namespace simmer
