#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/ComponentKind.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"

namespace simmer {

class SceneObject;
class Transform;
class Collider2D;
template <class T>
class TypeBuilder;
struct PointerEvent;

// A piece of behaviour on a scene object. The engine calls the lifecycle
// methods at fixed moments; the call order is documented in Engine.h.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    // Components sit together in memory, by class (see BlockPool and SceneObject::AddComponent).
    static void* operator new(std::size_t size) { return detail::AllocateBlock(size); }
    static void operator delete(void* block, std::size_t size) noexcept { detail::FreeBlock(block, size); }

    SceneObject& Owner() const { return *owner_; }
    Transform& GetTransform() const;
    const std::string& Name() const;
    const ComponentKind& Kind() const { return *kind_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and its enable call made.
    bool IsLive() const { return enableCalled_; }

    // Lifecycle. Public so the engine can tell which per-frame calls a class overrides.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void AfterUpdate() {}
    virtual void PhysicsStep() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider2D& other) {}
    virtual void OnTriggerStay(Collider2D& other) {}
    virtual void OnTriggerExit(Collider2D& other) {}
    virtual void OnPointerDown(const PointerEvent& event) {}
    virtual void OnPointerUp(const PointerEvent& event) {}
    // While the pointer that pressed this object moves.
    virtual void OnPointerDrag(const PointerEvent& event) {}

    // Component lookup, forwarded to the owner.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Routines owned by this component: they end when it is destroyed or its
    // object is deactivated. Disabling the component alone does not stop them.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Calls `method` on this component after `seconds` of game time.
    template <class T>
    void CallLater(float seconds, void (T::*method)()) {
        T* self = static_cast<T*>(this);
        ScheduleCall(seconds, [self, method] { (self->*method)(); });
    }
    void CancelCallLater();

private:
    friend class Engine;
    friend class SceneObject;
    friend class RoutineScheduler;

    void ScheduleCall(float seconds, std::function<void()> call);

    SceneObject* owner_ = nullptr;
    const ComponentKind* kind_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool enableCalled_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyQueued_ = false;
    int frameSlot_[3] = {-1, -1, -1};  // index in the per-frame lists: update, late, fixed
    std::uint32_t callCancels_ = 0;    // delayed calls made before the last cancel no longer run
    RoutineTask* routines_ = nullptr;  // the first of its running routines
};

// Destroys at the end of the frame: disable and destroy calls, then the memory.
void Destroy(Component* component);

}  // namespace simmer

#include "engine/core/SceneObject.h"

namespace simmer {

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return owner_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
}

}  // namespace simmer
