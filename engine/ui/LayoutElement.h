#pragma once

#include "engine/core/Component.h"

namespace simmer {

// How a child takes part in its parent's layout group.
class LayoutElement : public Component {
public:
    static void Describe(TypeBuilder<LayoutElement>& type);

    bool ignoreLayout = false;
    float preferredWidth = -1;  // below zero: the rectangle's own size
    float preferredHeight = -1;
};

}  // namespace simmer
