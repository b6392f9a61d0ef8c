/*
 * Registers the scene name, this asset's one field, by name.
 */
#include "game/framework/SceneData.h"

#include "engine/data/TypeBuilder.h"

namespace simmer {

void SceneData::Describe(TypeBuilder<SceneData>& type) { type.Field("SceneName", &SceneData::SceneName); }

}  // namespace simmer
