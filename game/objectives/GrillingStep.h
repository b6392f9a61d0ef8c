#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "game/framework/FloatRange.h"

namespace simmer {

class Animator;
class SpawnZone;

// A step run as a loop of prompts: the ingredients are grilled one after
// another, each through maxPromptsPerIngredient prompts after random delays,
// flipped in between.
class GrillingStep : public Component {
public:
    static void Describe(TypeBuilder<GrillingStep>& type);

    FloatRange promptDelay;
    int maxPromptsPerIngredient = 5;
    std::vector<Ref<SceneObject>> ingredientsToGrill;
    std::vector<Ref<SpawnZone>> spawnZones;
    Event<> OnEnd;

    void BeginCookingIngredient();
    void SpawnPrompt();
    void Spawn();
    void FlipIngredient();
    void CheckGameState();
    bool MaxPromptReached() const;
    bool StageEnd() const { return ingredientsLeft.empty(); }

    int PromptCount() const { return promptCount; }
    SceneObject* CurrentIngredient() const { return currentIngredient.Get(); }

    std::vector<std::string> AuthoredFaults() const;

    void OnCreate() override;
    void Start() override;

private:
    Routine BeginNext();

    std::deque<Ref<SceneObject>> ingredientsLeft;
    Ref<SceneObject> currentIngredient;
    Ref<SceneObject> currentIngredientInCookware;
    Ref<Animator> currentIngredientAnim;
    int promptCount = 0;
    bool ended = false;
};

}  // namespace simmer
