#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace simmer {

// Keeps a UI object over a point of the world, as the primary camera shows it:
// a countdown or a bubble over a character, wherever the character goes.
class UiFollow : public Component {
public:
    static void Describe(TypeBuilder<UiFollow>& type);

    // Unset, the nearest parent that is no UI object (the character it sits under).
    Ref<SceneObject> target;
    Vec2 worldOffset;  // from the target, in world units

    void OnEnable() override;
    void AfterUpdate() override;

private:
    void Place();
};

}  // namespace simmer
