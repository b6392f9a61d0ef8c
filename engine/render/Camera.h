#pragma once

#include "engine/core/Component.h"

namespace simmer {

// An orthographic camera looking at the world from the screen's side.
class Camera : public Component {
public:
    static void Describe(TypeBuilder<Camera>& type);

    // Half of the visible height in world units.
    float orthographicSize = 960;
};

}  // namespace simmer
