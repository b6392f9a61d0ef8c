#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/objectives/Task.h"

namespace simmer {

// Drag the listed ingredients into the cookware in time: judged by whether
// every listed in-cookware picture is showing when the time runs out.
class AddIngredientDragTask : public Task {
public:
    static void Describe(TypeBuilder<AddIngredientDragTask>& type);

    std::vector<Ref<SceneObject>> ingredientsRequiredInCookware;

protected:
    bool SuccessConditionMet() override;
    void Setup() override;
};

}  // namespace simmer
