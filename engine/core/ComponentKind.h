#pragma once

#include <cstddef>
#include <string>
#include <type_traits>

#include "engine/core/BlockPool.h"
#include "engine/core/TypeName.h"

namespace simmer {

class Component;
struct PointerEvent;

// What the frame loop needs to know about a component class: its name, and
// which per-frame calls it actually overrides (only those are visited).
struct ComponentKind {
    std::size_t id = 0;
    std::string name;
    bool hasUpdate = false;
    bool hasAfterUpdate = false;
    bool hasPhysicsStep = false;
    bool handlesPointer = false;  // overrides a pointer call
    // The class's components come from a pool of their own: the frame loop
    // visits them class by class, so they had best sit together.
    detail::BlockPool* pool = nullptr;
};

namespace detail {
std::size_t NextComponentKindId();
}

template <class T>
const ComponentKind& KindOf() {
    static_assert(std::is_base_of_v<Component, T>);
    static const ComponentKind kind = [] {
        ComponentKind k;
        k.id = detail::NextComponentKindId();
        k.pool = detail::NewBlockPool();
        k.name = TypeName<T>();
        // A class that does not override a call still names Component's member.
        k.hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        k.hasAfterUpdate = !std::is_same_v<decltype(&T::AfterUpdate), void (Component::*)()>;
        k.hasPhysicsStep = !std::is_same_v<decltype(&T::PhysicsStep), void (Component::*)()>;
        using PointerCall = void (Component::*)(const PointerEvent&);
        k.handlesPointer = !std::is_same_v<decltype(&T::OnPointerDown), PointerCall> ||
                           !std::is_same_v<decltype(&T::OnPointerUp), PointerCall> ||
                           !std::is_same_v<decltype(&T::OnPointerDrag), PointerCall>;
        return k;
    }();
    return kind;
}

}  // namespace simmer
