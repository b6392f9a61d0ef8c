#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace simmer {

class AudioClip;
class AudioSource;

// The boil's sound: the water coming to the boil once, then the boil itself.
class WaterToBoil : public Component {
public:
    static void Describe(TypeBuilder<WaterToBoil>& type);

    Ref<AudioSource> sfx;
    std::vector<AudioClip*> waterSFX;

    void PlayBoilSFX();

    void Start() override;
};

}  // namespace simmer
