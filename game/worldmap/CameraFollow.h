#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace simmer {

// On the camera: keeps it on the player sideways, never past its bounds.
class CameraFollow : public Component {
public:
    static void Describe(TypeBuilder<CameraFollow>& type);

    Ref<SceneObject> player;
    float minX = 0;
    float maxX = 0;
    // The camera's place from the player's, taken before the first frame; only its x counts.
    Vec2 offset;

    std::vector<std::string> AuthoredFaults() const;

    void Start() override;
    void AfterUpdate() override;
};

}  // namespace simmer
