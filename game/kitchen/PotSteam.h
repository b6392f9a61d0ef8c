#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace simmer {

class ParticleEffect;
class StoveController;

// The steam over a pot, on the same object as its particle effect: whatever
// starts it (a lid put on, the water coming to the boil), it rises only while
// the kitchen's stove is on, and dies down when the heat is turned off.
class PotSteam : public Component {
public:
    static void Describe(TypeBuilder<PotSteam>& type);

    void Start() override;
    void Update() override;

private:
    Ref<ParticleEffect> effect;
    Ref<StoveController> stove;
};

}  // namespace simmer
