#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/hud/ProgressMeterState.h"

namespace simmer {

class Image;

// One coloured band of a progress meter.
class ProgressMeterSection : public Component {
public:
    static void Describe(TypeBuilder<ProgressMeterSection>& type);

    ProgressMeterState state = ProgressMeterState::Awful;
    Ref<Image> meter;
};

}  // namespace simmer
