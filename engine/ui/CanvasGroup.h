#pragma once

#include "engine/core/Component.h"

namespace simmer {

// Alpha and input flags for a UI subtree.
class CanvasGroup : public Component {
public:
    static void Describe(TypeBuilder<CanvasGroup>& type);

    float alpha = 1;
    bool interactable = true;
    // While set, pointer input stops at this group and does not reach what lies below.
    bool blocksRaycasts = true;
};

}  // namespace simmer
