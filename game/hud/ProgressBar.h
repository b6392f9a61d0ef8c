#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace simmer {

class Slider;

// A slider that grows by steps; the slider keeps its own limits.
class ProgressBar : public Component {
public:
    static void Describe(TypeBuilder<ProgressBar>& type);

    void IncrementProgress(float newValue);

    void Start() override;

private:
    Ref<Slider> slider;
};

}  // namespace simmer
