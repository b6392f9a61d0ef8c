#pragma once

#include <string>

#include "engine/data/Asset.h"

namespace simmer {

template <class T>
class TypeBuilder;
class AssetSource;

// Names one scene. Everything that refers to the same scene shares one SceneData. Every scene
// file is also the scene data of its scene, under the scene's name; an asset file of that name
// (one that says more than the name) stands in for it.
class SceneData : public Asset {
public:
    static void Describe(TypeBuilder<SceneData>& type);
    // Registers scene files as the asset kind "scene data".
    static void RegisterSceneFiles();

    std::string SceneName;
};

}  // namespace simmer
