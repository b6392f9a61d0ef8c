#pragma once

#include <string>

#include "engine/data/Asset.h"

namespace simmer {

template <class T>
class TypeBuilder;

// Names one scene. Everything that refers to the same scene shares one SceneData.
class SceneData : public Asset {
public:
    static void Describe(TypeBuilder<SceneData>& type);

    std::string SceneName;
};

}  // namespace simmer
