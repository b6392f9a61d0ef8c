/*
 * Combines the enabled groups on an object and its ancestors into one alpha or flag. Each call
 * walks the parents anew and stores nothing, so changes to a group show at once.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/data/TypeBuilder.h"

namespace simmer {

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& type) {
    type.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksInput", &CanvasGroup::blocksInput)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

namespace {
// The stop is acted on only after all components of an object are seen, so a group that ignores
// its parents still combines with others beside it.
template <class Combine>
void ForEachGroup(const SceneObject& object, Combine&& combine) {
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        bool stop = false;
        for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
            auto* group = dynamic_cast<CanvasGroup*>(o->GetComponentAt(i));
            if (!group || !group->Enabled()) continue;
            combine(*group);
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::CombinedAlpha(const SceneObject& object) {
    // Alpha 0.5 on the object and 0.5 on its parent give 0.25; without groups it stays 1.
    float alpha = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) { alpha *= g.alpha; });
    return alpha;
}

bool CanvasGroup::CombinedInteractable(const SceneObject& object) {
    bool interactable = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { interactable = interactable && g.interactable; });
    return interactable;
}

bool CanvasGroup::CombinedBlocksInput(const SceneObject& object) {
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { blocks = blocks && g.blocksInput; });
    return blocks;
}

}  // namespace simmer
