#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RunLocal.h"

namespace simmer {

class SceneController;
class SceneData;

// Lets a control or a manager of a content scene switch scenes by SceneData.
class SceneLoader : public Component {
public:
    static void Describe(TypeBuilder<SceneLoader>& type);

    void Start() override;
    // Bound to controls; also called by the result and completed-dish screens.
    void LoadScene(SceneData* sceneDataToLoad);

private:
    // Shared by every SceneLoader of the run.
    static RunLocal<Ref<SceneController>> sceneController;
};

}  // namespace simmer
