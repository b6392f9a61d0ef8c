#pragma once

#include "engine/core/Component.h"

namespace simmer {

// A control's way to forget every stored stage rating.
class RatingsDataResetter : public Component {
public:
    static void Describe(TypeBuilder<RatingsDataResetter>& type);

    void ResetGameProgress();
};

}  // namespace simmer
