/*
 * Makes scene files available as SceneData assets, so that a scene can be referred to without a
 * separate asset file for it. The loader takes the name from the source and looks at nothing
 * inside the file.
 */
#include "game/framework/SceneData.h"

#include <memory>

#include "engine/data/AssetDatabase.h"
#include "engine/data/TypeBuilder.h"

namespace simmer {

void SceneData::Describe(TypeBuilder<SceneData>& type) { type.Field("SceneName", &SceneData::SceneName); }

void SceneData::RegisterSceneFiles() {
    AssetDatabase::RegisterKind("scene data", {.suffixes = {".scene.json"},
                                               .folder = "scenes",
                                               .readsJson = false,
                                               .load =
                                                   [](AssetSource& source) {
                                                       // The source takes over ownership; the raw pointer
                                                       // stays usable for setting the name and as the
                                                       // result.
                                                       auto* data = source.Keep(std::make_unique<SceneData>());
                                                       data->SceneName = source.Name();
                                                       return data;
                                                   },
                                               .derived = true});
}

}  // namespace simmer
