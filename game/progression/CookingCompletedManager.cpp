/*
 * Shows the finished dish as a success or a failure. Start fetches the managers and components,
 * picks the recipe and passes it to Display, which averages the saved stage ratings, chooses
 * pictures and sound by the result and then raises OnReady. Outside test mode the verdict is also
 * stored in the StageTracker, where DishStory reads it. LoadNextScene goes on from the same
 * recipe.
 */
#include "game/progression/CookingCompletedManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/framework/Recipe.h"
#include "game/framework/SceneData.h"
#include "game/framework/SceneLoader.h"
#include "game/framework/SingletonManager.h"
#include "game/progression/RatingsManager.h"
#include "game/progression/StageTracker.h"

namespace simmer {

void CookingCompletedManager::Describe(TypeBuilder<CookingCompletedManager>& type) {
    type.Field("test", &CookingCompletedManager::test)
        .Field("testRecipe", &CookingCompletedManager::testRecipe)
        .Field("minRating", &CookingCompletedManager::minRating)
        .Field("dishImages", &CookingCompletedManager::dishImages)
        .Field("dishName", &CookingCompletedManager::dishName)
        .Field("successSfx", &CookingCompletedManager::successSfx)
        .Field("failSfx", &CookingCompletedManager::failSfx)
        .Field("OnReady", &CookingCompletedManager::OnReady)
        .Method("LoadNextScene", &CookingCompletedManager::LoadNextScene);
}

// In test mode the tracker is not consulted, even when testRecipe is null. Start and LoadNextScene
// both ask here, so the dish shown and the scene that follows belong to one recipe.
simmer::Recipe* CookingCompletedManager::ShownRecipe() const {
    if (test) return testRecipe;
    StageTracker* tracker = stageTracker.Get();
    return tracker ? tracker->RecentCompletedRecipe : nullptr;
}

void CookingCompletedManager::Start() {
    // These must be fetched before Display runs: ShownRecipe needs the tracker, Average the
    // ratings and Display the audio source.
    stageTracker = SingletonManager::GetInstance<StageTracker>();
    ratingsManager = SingletonManager::GetInstance<RatingsManager>();
    audioSource = GetComponent<AudioSource>();
    sceneLoader = GetComponent<SceneLoader>();
    // Without a recipe there is nothing to show; the line below says what to do.
    if (simmer::Recipe* recipe = ShownRecipe()) Display(*recipe);
    StageTracker* tracker = stageTracker.Get();
    if (!tracker || !tracker->RecentCompletedRecipe) {
        Log::Info("If you're testing the Completed scene in isolation, make sure to turn on the test bool.");
    }
}

// Without a RatingsManager each stage counts as 0. The sum is a float, so the division keeps its
// fraction: ratings 1, 1 and 2 give about 1.33, not 1.
float CookingCompletedManager::Average(const simmer::Recipe& recipe) const {
    RatingsManager* ratings = ratingsManager.Get();
    float sum = 0;
    for (SceneData* stage : recipe.Stages) sum += static_cast<float>(ratings ? ratings->LoadStageRating(stage) : 0);
    // A recipe without stages has nothing to average: it counts as unrated.
    const float average = recipe.Stages.empty() ? 0.0f : sum / static_cast<float>(recipe.Stages.size());
    Log::Info("Average: {0}", average);
    return average;
}

void CookingCompletedManager::Display(const simmer::Recipe& recipe) {
    // An average equal to minRating still fails. With minRating 1, ratings 0, 1 and 2 average
    // exactly 1 and fail, while 1, 1 and 2 succeed.
    const bool failed = Average(recipe) <= static_cast<float>(minRating);
    // A test run leaves the tracker's verdict alone, so it does not change what is told about the
    // last dish really cooked.
    if (StageTracker* tracker = stageTracker.Get(); tracker && !test) tracker->RecentDishFailed = failed;
    const auto& pictures = failed ? recipe.FailedFinalDishSequence : recipe.SuccessfulFinalDishSequence;
    AudioSource* audio = audioSource.Get();
    for (std::size_t i = 0; i < dishImages.size(); ++i) {
        Image* slot = dishImages[i].Get();
        if (!slot) continue;
        // Cleared first so that no earlier picture remains in a slot the sequence does not reach.
        // Pictures beyond the last slot are not shown.
        slot->sprite = nullptr;
        // A sequence shorter than the slots leaves the rest empty.
        if (i < pictures.size()) slot->sprite = pictures[i];
        if (audio) audio->clip = failed ? failSfx : successSfx;
    }
    if (Image* name = dishName.Get()) name->sprite = recipe.DishNameImage;
    if (audio && audio->clip) audio->Play();
    // Raised last, so listeners find the pictures and the dish's name already in place.
    OnReady.Invoke();
}

void CookingCompletedManager::LoadNextScene() {
    simmer::Recipe* recipe = ShownRecipe();
    SceneLoader* loader = sceneLoader.Get();
    if (!recipe || !loader) {
        Log::Error("{0}: No recipe or SceneLoader to go on with", Name());
        return;
    }
    loader->LoadScene(recipe->PostCookingScene);
}

}  // namespace simmer
