#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/input/TiltEvent.h"
#include "game/input/TiltType.h"

namespace simmer {

// Reports, every frame while it lasts, that the phone is tilted far enough
// along one axis. Keys A, D, W and S stand in for the four tilts.
class TiltDetector : public Component {
public:
    static void Describe(TypeBuilder<TiltDetector>& type);

    TiltEvent OnTilt;
    // Share of the full pull of gravity along the watched axis.
    float requiredToTilt = 0.8f;

    simmer::TiltType TiltType() const { return tiltType; }
    void SetTiltType(simmer::TiltType type) { tiltType = type; }
    Vec3 CurrentTilt() const { return currentTilt; }

    void Start() override;
    void Update() override;

private:
    simmer::TiltType tiltType = simmer::TiltType::Horizontal;
    Vec3 currentTilt;
};

}  // namespace simmer
