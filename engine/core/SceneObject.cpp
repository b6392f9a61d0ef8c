/*
 * Keeps the object tree and its ownership: an object sits in exactly one sibling list, and moving
 * it means moving its unique_ptr from one list to another. Whether an object is active is worked
 * out from its ancestors, so changes compare the answer before and after and call the engine only
 * when it flips in a live scene. Two counters shared by all objects are raised on changes so that
 * cached orders and name indexes can notice them.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace simmer {
namespace {
std::uint64_t hierarchyRevision = 0;
std::uint64_t pathRevision = 0;
}  // namespace

std::uint64_t SceneObject::HierarchyRevision() { return hierarchyRevision; }
std::uint64_t SceneObject::PathRevision() { return pathRevision; }

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) { ++pathRevision; }

void SceneObject::SetName(std::string name) {
    name_ = std::move(name);
    ++pathRevision;
}

SceneObject::~SceneObject() {
    ++pathRevision;
    // Children first, then own components, newest first.
    while (!children_.empty()) children_.pop_back();
    // The layout is one of the components about to go. Cleared first, so a transform read during
    // their destruction falls back to the plain local values.
    transform.layout_ = nullptr;
    while (!components_.empty()) components_.pop_back();
}

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (!o->activeSelf_) return false;
    }
    return true;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool was = ActiveInHierarchy();
    activeSelf_ = active;
    bool now = ActiveInHierarchy();
    // Under an inactive parent both answers are false, so just the flag changes; the object
    // follows when the parent is activated.
    if (!scene_->live_ || was == now) return;
    Engine& engine = Engine::Current();
    if (now) {
        engine.ActivateTree(*this);
    } else {
        engine.DeactivateTree(*this);
    }
}

std::vector<std::unique_ptr<SceneObject>>& SceneObject::SiblingList() {
    // The answer depends on parent_ and scene_, so SetParent must fetch the old list before it
    // changes either.
    return parent_ ? parent_->children_ : scene_->roots_;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPlacement) {
    if (parent == parent_) return;
    // Walks up from the new parent; meeting this object means the parent is itself or a
    // descendant, and the subtree would end up owning itself.
    for (const SceneObject* p = parent; p; p = p->parent_) {
        if (p == this) return;  // would make a cycle
    }
    // Read while the old parent is still in place, since these values are derived through it.
    Vec2 worldPosition = transform.Position();
    float worldRotation = transform.Rotation();
    bool was = ActiveInHierarchy();

    auto& from = SiblingList();
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    // Ownership is taken out before the erase; erasing a filled slot would destroy this object.
    std::unique_ptr<SceneObject> self = std::move(*it);
    from.erase(it);
    ++hierarchyRevision;
    ++pathRevision;
    parent_ = parent;
    if (parent) {
        // Moving under an object of another scene moves the whole subtree there.
        if (parent->scene_ != scene_) {
            std::vector<SceneObject*> stack{this};
            while (!stack.empty()) {
                SceneObject* o = stack.back();
                stack.pop_back();
                o->scene_ = parent->scene_;
                for (auto& c : o->children_) stack.push_back(c.get());
            }
        }
        parent->children_.push_back(std::move(self));
    } else {
        // Without a parent the object becomes the last root of the scene it already belongs to.
        scene_->roots_.push_back(std::move(self));
    }

    if (keepWorldPlacement) {
        // Position and rotation are converted to the new parent's space. The local scale is left
        // alone, so the size on screen can change under a scaled parent.
        transform.SetPosition(worldPosition);
        transform.SetRotation(worldRotation);
    } else {
        transform.MarkChanged();  // the world placement of the whole subtree moved
    }

    bool now = ActiveInHierarchy();
    if (!scene_->live_ || was == now) return;
    if (now) {
        Engine::Current().ActivateTree(*this);
    } else {
        Engine::Current().DeactivateTree(*this);
    }
}

std::size_t SceneObject::SiblingIndex() const {
    auto& list = const_cast<SceneObject*>(this)->SiblingList();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return i;
    }
    return 0;
}

void SceneObject::SetSiblingIndex(std::size_t index) {
    auto& list = SiblingList();
    std::size_t current = SiblingIndex();
    // The list holds at least this object, so size() - 1 cannot wrap. In a list of four, index 9
    // becomes 3.
    index = std::min(index, list.size() - 1);
    if (current == index) return;
    ++hierarchyRevision;
    ++pathRevision;
    auto self = std::move(list[current]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(current));
    // The index counts places after the removal: moving A from 0 to 2 in A B C D leaves B C D,
    // then gives B C A D.
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

void SceneObject::MoveToEnd() { SetSiblingIndex(SiblingList().size() - 1); }

SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* current = this;
    // Takes one name per turn and goes down into the first child that bears it, without going back
    // to try a later sibling of the same name. An empty path gives this object itself, and a
    // trailing slash is ignored.
    while (!path.empty() && current) {
        auto slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const SceneObject* next = nullptr;
        for (const auto& child : current->children_) {
            if (child->name_ == head) {
                next = child.get();
                break;
            }
        }
        current = next;
    }
    return const_cast<SceneObject*>(current);
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* p = parent_; p; p = p->parent_) {
        if (p == &ancestor) return true;
    }
    return false;
}

std::string SceneObject::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

Component* SceneObject::AttachComponent(std::unique_ptr<Component> component, const ComponentKind& kind) {
    component->owner_ = this;
    component->kind_ = &kind;
    Component* raw = component.get();
    // The first component that implements Layout places the object; later ones do not replace it.
    if (!transform.layout_) transform.layout_ = dynamic_cast<Transform::Layout*>(raw);
    components_.push_back(std::move(component));
    // Runs after the component is owned and listed, so lookups made during activation can find it.
    if (scene_->live_ && ActiveInHierarchy()) Engine::Current().ActivateComponent(*raw);
    return raw;
}

void Destroy(SceneObject* object) {
    if (object) Engine::Current().QueueDestroy(*object);
}

}  // namespace simmer
