/*
 * Hooks physics, pointer targeting and the per-frame input work into the engine, so that stepping
 * the engine reaches these systems through the handlers set here.
 */
#include "engine/platform/EngineSystems.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/Microphone.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

namespace simmer {

void InstallEngineSystems(Engine& engine) {
    engine.physicsStep = [](float dt) { Physics2D::Step(dt); };
    EventSystem::SetWorldTargetFinder([](Vec2 point) {
        // Without a primary camera the screen point doubles as the world point, so a target can
        // still be looked up.
        const Camera* camera = Camera::Primary();
        return Physics2D::PointerTarget(point, camera ? camera->ScreenToWorld(point) : point);
    });
    engine.inputPhase = [] {
        // Sound for this frame, before Update: what was asked for last frame starts now.
        Microphone::Pump(Time::UnscaledDeltaTime());
        AudioMixer::Advance(Time::UnscaledDeltaTime());
        Input::UpdateFrame();
        EventSystem::ProcessPointers();
    };
}

}  // namespace simmer
