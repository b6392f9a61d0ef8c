/*
 * Drives the result screen. OnCreate gathers the stars and the components on its own object and
 * then hides the screen; Show makes it visible and usable, and UpdateDisplay fills in the rating.
 * The two scene methods leave the screen by loading either the current stage again or the overview
 * of the kitchen's recipe, each followed by an ad.
 */
#include "game/rating/ResultDisplay.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "game/framework/Recipe.h"
#include "game/framework/SceneLoader.h"
#include "game/framework/TradPlusAd.h"
#include "game/objectives/Kitchen.h"
#include "game/rating/ResultText.h"
#include "game/rating/StarRating.h"

namespace simmer {

void ResultDisplay::Describe(TypeBuilder<ResultDisplay>& type) {
    type.Field("resultText", &ResultDisplay::resultText)
        .Field("starRatingsPanel", &ResultDisplay::starRatingsPanel)
        .Field("kitchen", &ResultDisplay::kitchen)
        .Method("Show", &ResultDisplay::Show)
        .Method("UpdateDisplay", &ResultDisplay::UpdateDisplay)
        .Method("ReplayScene", &ResultDisplay::ReplayScene)
        .Method("LoadNextScene", &ResultDisplay::LoadNextScene);
}

void ResultDisplay::OnCreate() {
    if (SceneObject* panel = starRatingsPanel.Get()) {
        for (std::size_t i = 0; i < panel->ChildCount(); ++i) {
            // Children without a StarRating are skipped, so an index into stars counts stars in
            // child order, not children of the panel.
            if (auto* star = panel->GetChild(i)->GetComponent<StarRating>()) stars.emplace_back(star);
        }
    }
    Log::Info("Star rating image count: {0}", stars.size());
    canvasGroup = GetComponent<CanvasGroup>();
    animator = GetComponent<Animator>();
    sceneLoader = GetComponent<SceneLoader>();
    // Has to come after the animator and canvas group are looked up, because Show skips whichever
    // of them is not set.
    Show(false);
}

// Hides through transparency and blocked input instead of deactivating the object, which is left
// active either way.
void ResultDisplay::Show(bool value) {
    if (Animator* a = animator.Get()) a->SetEnabled(value);
    if (CanvasGroup* group = canvasGroup.Get()) {
        group->interactable = value;
        group->blocksInput = value;
        group->alpha = value ? 1.0f : 0.0f;
    }
}

void ResultDisplay::UpdateDisplay(int rating) {
    // A rating above the number of stars lights them all.
    const int lit = std::clamp(rating, 0, static_cast<int>(stars.size()));
    // Lights from the first star on: a rating of 2 with three stars switches on indices 0 and 1,
    // and a negative one is clamped to 0 and lights none.
    for (int i = 0; i < lit; ++i) {
        if (StarRating* star = stars[static_cast<std::size_t>(i)].Get()) star->SwitchOn(true);
    }
    // The text receives the rating as passed in, not the clamped number of stars.
    if (ResultText* text = resultText.Get()) text->DisplayTextRating(rating);
}

void ResultDisplay::ReplayScene() {
    SceneLoader* loader = sceneLoader.Get();
    Kitchen* k = kitchen.Get();
    // Both references are needed to name the scene; if either is missing, neither the load nor the
    // ad takes place.
    if (!loader || !k) {
        Log::Error("{0}: The result screen needs its SceneLoader and the Kitchen", Name());
        return;
    }
    loader->LoadScene(k->StageScene);
    TradPlusAd::ShowVideo();
}

void ResultDisplay::LoadNextScene() {
    SceneLoader* loader = sceneLoader.Get();
    Kitchen* k = kitchen.Get();
    // The recipe is checked too, since the scene to load is read from it.
    if (!loader || !k || !k->Recipe) {
        Log::Error("{0}: The result screen needs its SceneLoader and the Kitchen's recipe", Name());
        return;
    }
    loader->LoadScene(k->Recipe->CookingOverview);
    TradPlusAd::ShowInterstitialAd();
}

}  // namespace simmer
