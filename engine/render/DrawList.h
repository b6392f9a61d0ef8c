#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace simmer {

class Component;
class Scene;

// Components that draw (and the cameras the world is seen through), added as
// they are enabled and removed as they are disabled (the way colliders join
// the physics world), kept in hierarchy order: loaded scenes in order, then depth first, parents before children,
// siblings in order, and components in their order on one object. The order
// is worked out again only after a change: an addition, a removal, an object
// moved in the hierarchy, or a scene loaded or unloaded.
class DrawList {
public:
    struct Item {
        Component* component = nullptr;
        int kind = 0;  // what the owner of the list makes of it
    };

    void Add(Component& component, int kind = 0);
    void Remove(Component& component);
    // Orders again on the next call even without a change the list can see.
    void Touch() { changed_ = true; }

    // The items in hierarchy order; those of scenes not loaded are left out.
    const std::vector<Item>& Ordered();
    // Grows each time Ordered() sorted again.
    std::uint64_t Version() const { return version_; }
    std::size_t Size() const { return items_.size(); }

private:
    bool Stale() const;

    std::vector<Item> items_;
    std::vector<Item> ordered_;
    std::vector<const Scene*> scenes_;  // the loaded scenes when last ordered
    std::uint64_t hierarchyRevision_ = 0;
    std::uint64_t version_ = 0;
    bool changed_ = true;
};

}  // namespace simmer
