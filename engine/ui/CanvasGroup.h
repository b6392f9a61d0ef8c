#pragma once

#include "engine/core/Component.h"

namespace simmer {

// Alpha and input flags for a UI subtree; nested groups combine (alphas
// multiply, and any group that is off switches its whole subtree off).
class CanvasGroup : public Component {
public:
    static void Describe(TypeBuilder<CanvasGroup>& type);

    float alpha = 1;
    bool interactable = true;
    // While set, pointer input stops at this group's graphics and does not reach
    // what lies below; when clear, its subtree lets pointers through.
    bool blocksInput = true;
    // A group that ignores the groups above it.
    bool ignoreParentGroups = false;

    static float CombinedAlpha(const SceneObject& object);
    static bool CombinedInteractable(const SceneObject& object);
    static bool CombinedBlocksInput(const SceneObject& object);
};

}  // namespace simmer
