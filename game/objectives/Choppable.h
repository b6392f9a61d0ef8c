#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

namespace simmer {

class Sprite;
class Swipeable;

// An ingredient cut picture by picture, from whole to fully cut. Each slice
// state names the swipe that cuts from it and the hint that shows that swipe.
class Choppable : public Component {
public:
    static void Describe(TypeBuilder<Choppable>& type);

    // Each carries an Image (the look) and a Swipeable (the cutting swipe and its hint).
    std::vector<Ref<SceneObject>> currentIngredientState;
    // When given, the look of each slice state in order, so that a copy names its pictures in one place.
    std::vector<Sprite*> slicePictures;
    int maxIngredientSlices = 0;  // extra count on top of the slice states
    int sliceCount = 0;
    bool isChopped = false;
    Ref<SceneObject> swipePrompt;
    Event<> onIngredientChop;
    Event<> onIngredientChopEnd;

    int MaxIngredientSlices() const { return maxIngredientSlices; }
    bool IsChopped() const { return isChopped; }
    Event<>& OnIngredientChopEnd() { return onIngredientChopEnd; }

    void OnChop();
    void OnChopEnd();
    bool MaxSliceReached() const { return sliceCount >= maxIngredientSlices - 1; }
    void UpdateCurrentIngredient();

    std::vector<std::string> AuthoredFaults() const;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<Swipeable> swipeable;
    int authoredExtraSlices = 0;
};

}  // namespace simmer
