#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace simmer {

class Recipe;
class SceneData;

// The cooking step's registry entry: through it objectives find the recipe,
// the stage, the equipment and the cookware of the scene.
class Kitchen : public Component {
public:
    static void Describe(TypeBuilder<Kitchen>& type);

    class Recipe* Recipe = nullptr;
    SceneData* StageScene = nullptr;
    Ref<SceneObject> Equipment;
    Ref<class Cookware> Cookware;

    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace simmer
