#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

namespace simmer {

class AudioClip;
class AudioSource;
class Image;
class RatingsManager;
class Recipe;
class SceneLoader;
class StageTracker;

// The finished dish: its stages' average rating decides between the success
// and the failure pictures, then the post-cooking scene can follow.
class CookingCompletedManager : public Component {
public:
    static void Describe(TypeBuilder<CookingCompletedManager>& type);

    bool test = false;
    simmer::Recipe* testRecipe = nullptr;
    int minRating = 1;
    std::vector<Ref<Image>> dishImages;
    Ref<Image> dishName;
    AudioClip* successSfx = nullptr;
    AudioClip* failSfx = nullptr;
    Event<> OnReady;

    void LoadNextScene();
    float Average(const simmer::Recipe& recipe) const;

    void Start() override;

private:
    simmer::Recipe* ShownRecipe() const;
    void Display(const simmer::Recipe& recipe);

    Ref<StageTracker> stageTracker;
    Ref<RatingsManager> ratingsManager;
    Ref<AudioSource> audioSource;
    Ref<SceneLoader> sceneLoader;
};

}  // namespace simmer
