#pragma once

#include <string>

#include "engine/core/Component.h"

namespace simmer {

// A named integer amount of something in a scene.
class Resource : public Component {
public:
    static void Describe(TypeBuilder<Resource>& type);

    std::string DisplayName;
    int Value = 0;
};

}  // namespace simmer
