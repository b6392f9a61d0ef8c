#pragma once

#include <string>

#include "engine/data/Asset.h"

namespace simmer {

template <class T>
class TypeBuilder;

// One stage of the stage list, by the name the player sees.
class StageData : public Asset {
public:
    static void Describe(TypeBuilder<StageData>& type);

    std::string DisplayName;
};

}  // namespace simmer
