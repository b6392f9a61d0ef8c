#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace simmer {

class DialogueTrigger;
class Image;
class Sprite;
class StageTracker;

// The story after a dish follows how the dish turned out: after a failed one
// its own conversation and picture, otherwise the good ones (also when the
// scene is shown with no dish just cooked).
class DishStory : public Component {
public:
    static void Describe(TypeBuilder<DishStory>& type);

    Ref<Image> dish;
    Sprite* goodDish = nullptr;
    Sprite* failedDish = nullptr;
    Ref<DialogueTrigger> goodStory;
    Ref<DialogueTrigger> failedStory;

    // Opens the dish's conversation; bound to the scene's start.
    void Tell();
    bool TellsOfAFailedDish() const;

    std::vector<std::string> AuthoredFaults() const;
    // Shows the dish's picture before the scene is first drawn.
    void Start() override;
};

}  // namespace simmer
