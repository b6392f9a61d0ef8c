#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/ComponentKind.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace simmer {

class Component;
class Scene;
template <class T>
class TypeBuilder;

// A node of a scene: name, active flag, tag, layer, transform, components and
// children in order. Owned by its parent, or by its scene when it is a root.
class SceneObject : public Object {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    static void* operator new(std::size_t size) { return detail::AllocateBlock(size); }
    static void operator delete(void* block, std::size_t size) noexcept { detail::FreeBlock(block, size); }

    static void Describe(TypeBuilder<SceneObject>& type);

    const std::string& Name() const { return name_; }
    void SetName(std::string name);

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    std::string tag;  // empty: no tag
    int layer = 0;
    Transform transform{*this};

    Scene& GetScene() const { return *scene_; }

    // Hierarchy.
    SceneObject* Parent() const { return parent_; }
    void SetParent(SceneObject* parent, bool keepWorldPlacement = true);
    std::size_t ChildCount() const { return children_.size(); }
    SceneObject* GetChild(std::size_t index) const { return children_[index].get(); }
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void MoveToStart() { SetSiblingIndex(0); }
    void MoveToEnd();
    // Finds a descendant by a path of names, "Panel/NextButton".
    SceneObject* Find(std::string_view path) const;
    bool IsChildOf(const SceneObject& ancestor) const;
    // "Root/Child/Grandchild" within the scene.
    std::string Path() const;
    // Grows whenever an object changes parent or place among its siblings, so
    // lists kept in hierarchy order can tell when to sort again.
    static std::uint64_t HierarchyRevision();
    // Grows whenever what a path of names finds may change: an object made,
    // renamed, moved or gone. Indexes of names can tell when to build again.
    static std::uint64_t PathRevision();

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Depth first, parents before children, siblings in order; this object first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its parents.
    template <class T>
    T* GetComponentInParent() const;

    std::size_t ComponentCount() const { return components_.size(); }
    Component* GetComponentAt(std::size_t index) const { return components_[index].get(); }

private:
    friend class Engine;
    friend class Scene;

    Component* AttachComponent(std::unique_ptr<Component> component, const ComponentKind& kind);
    std::vector<std::unique_ptr<SceneObject>>& SiblingList();
    template <class Visit>
    void VisitDepthFirst(bool includeInactive, Visit&& visit) const;

    Scene* scene_;
    std::string name_;
    bool activeSelf_ = true;
    bool destroyQueued_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Destroys at the end of the frame, with all children and components.
void Destroy(SceneObject* object);

template <class T, class... Args>
T* SceneObject::AddComponent(Args&&... args) {
    static_assert(alignof(T) <= alignof(std::max_align_t), "components come from blocks aligned for any plain type");
    const ComponentKind& kind = KindOf<T>();
    void* memory = detail::AllocateBlock(sizeof(T), kind.pool);
    T* component = nullptr;
    try {
        component = ::new (memory) T(std::forward<Args>(args)...);
    } catch (...) {
        detail::FreeBlock(memory, sizeof(T));
        throw;
    }
    // Deleted through Component's own operator delete, which hands the block back to its pool.
    return static_cast<T*>(AttachComponent(std::unique_ptr<Component>(component), kind));
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> result;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) result.push_back(t);
    }
    return result;
}

template <class Visit>
void SceneObject::VisitDepthFirst(bool includeInactive, Visit&& visit) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    if (!visit(*this)) return;
    for (const auto& child : children_) {
        if (!includeInactive && !child->ActiveSelf()) continue;
        child->VisitDepthFirst(includeInactive, visit);
    }
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitDepthFirst(includeInactive, [&](const SceneObject& o) {
        if (!found) found = o.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> result;
    VisitDepthFirst(includeInactive, [&](const SceneObject& o) {
        for (const auto& c : o.components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) result.push_back(t);
        }
        return true;
    });
    return result;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

}  // namespace simmer
