#pragma once

#include <string>

#include "engine/data/Asset.h"

namespace simmer {

// Names one scene. Everything that refers to the same scene shares one SceneData.
class SceneData : public Asset {
public:
    std::string SceneName;
};

}  // namespace simmer
