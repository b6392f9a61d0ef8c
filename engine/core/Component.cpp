/*
 * Forwards what a component asks for to its owner object or to the current Engine, which holds the
 * frame lists, the routines and the destroy queue. Little is decided here beyond whether a change
 * of the enabled flag leads to calls at once.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace simmer {

Component::~Component() {
    // The engine's frame lists hold raw pointers, so they must let go of this one before its
    // memory is freed.
    if (Engine::HasCurrent()) Engine::Current().ForgetComponent(*this);
}

Transform& Component::GetTransform() const { return owner_->transform; }

const std::string& Component::Name() const { return owner_->Name(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Engine& engine = Engine::Current();
    if (!enabled) {
        engine.DisableComponent(*this);
    } else if (created_ && owner_->ActiveInHierarchy() && owner_->GetScene().IsLoaded()) {
        // When the condition fails, just the flag changes, and Engine::ActivateComponent reads it
        // later.
        engine.EnableComponent(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!owner_->ActiveInHierarchy()) {
        Log::Error("Routine couldn't be started because the scene object '{0}' is inactive", Name());
        return {};
    }
    return Engine::Current().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) { Engine::Current().Routines().Stop(handle); }

void Component::StopAllRoutines() { Engine::Current().Routines().StopAll(this); }

void Component::ScheduleCall(float seconds, std::function<void()> call) {
    Engine::Current().Routines().CallLater(this, seconds, std::move(call));
}

void Component::CancelCallLater() { Engine::Current().Routines().CancelCalls(this); }

void Destroy(Component* component) {
    if (component) Engine::Current().QueueDestroy(*component);
}

}  // namespace simmer
