#pragma once

#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

namespace simmer {

class Sprite;

// A self-contained chopping sequence over several ingredients, cut one after
// another without the objective engine.
class ChoppingStep : public Component {
public:
    static void Describe(TypeBuilder<ChoppingStep>& type);

    int maxIngredientSlices = 11;
    std::vector<Ref<SceneObject>> ingredientsToSlice;
    // The picture after the 1st, 2nd, ... cut; index 0 is not used.
    std::vector<Sprite*> currentIngredientState;
    Event<> OnEnd;

    int SliceCount() const { return sliceCount; }
    SceneObject* CurrentIngredient() const { return currentIngredient.Get(); }

    void SliceIngredient();
    void CheckGameState();
    bool MaxSliceReached() const { return sliceCount >= maxIngredientSlices; }
    bool StageEnd() const { return ingredientsLeft.empty(); }

    void Start() override;

private:
    void BeginNextIngredient();
    Routine NextIngredient();

    std::deque<Ref<SceneObject>> ingredientsLeft;
    Ref<SceneObject> currentIngredient;
    int sliceCount = 0;
};

}  // namespace simmer
