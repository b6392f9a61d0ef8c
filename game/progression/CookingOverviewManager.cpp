/*
 * Presents a recipe's stages as a row of icons, works out which are unlocked and loads the chosen
 * one. OnCreate collects the steps, their animators and their StepUIs from the panel; Start then
 * publishes the recipe to the StageTracker and calls UnlockSteps, which sets each step's rating,
 * lock and current mark from the saved ratings. AnimateIcons brings the icons in and flips the
 * current one. Selections arrive through OnStageSelect while the component is enabled, and
 * LoadSelectedStage uses the last of them. Once the last stage is done and none is unrated, the
 * recipe is recorded as completed and OnAllStagesDone is raised.
 */
#include "game/progression/CookingOverviewManager.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/framework/AnimatorUtils.h"
#include "game/framework/Recipe.h"
#include "game/framework/SceneController.h"
#include "game/framework/SceneData.h"
#include "game/framework/SingletonManager.h"
#include "game/progression/RatingsManager.h"
#include "game/progression/StageTracker.h"
#include "game/progression/Step.h"
#include "game/progression/StepUI.h"

namespace simmer {

void CookingOverviewManager::Describe(TypeBuilder<CookingOverviewManager>& type) {
    type.Field("recipe", &CookingOverviewManager::recipe)
        .Field("stepsPanel", &CookingOverviewManager::stepsPanel)
        .Field("recipeName", &CookingOverviewManager::recipeName)
        .Field("delayIconEnter", &CookingOverviewManager::delayIconEnter)
        .Field("delayIconFlip", &CookingOverviewManager::delayIconFlip)
        .Field("MinRating", &CookingOverviewManager::MinRating)
        .Field("OnAllStagesDone", &CookingOverviewManager::OnAllStagesDone)
        .Method("LoadSelectedStage", &CookingOverviewManager::LoadSelectedStage)
        .Method("HideIcons", &CookingOverviewManager::HideIcons);
}

void CookingOverviewManager::OnCreate() {
    SceneObject* panel = stepsPanel.Get();
    if (!panel) {
        Log::Error("{0}: No steps in list", Name());
        return;
    }
    for (simmer::Step* step : panel->GetComponentsInChildren<simmer::Step>()) {
        // An icon that names no scene shows the recipe's stage of its place.
        const std::size_t place = steps.size();
        // The place is the number of steps collected so far: the third icon has place 2 and takes
        // Stages[2]. An icon beyond the recipe's last stage keeps no scene.
        if (!step->StageScene && recipe && place < recipe->Stages.size()) step->StageScene = recipe->Stages[place];
        steps.emplace_back(step);
        // Added even when the step has no Animator, because AnimateIcons uses one index for steps
        // and stepUIAnimators; leaving out a null would shift the later ones.
        stepUIAnimators.emplace_back(step->GetComponent<Animator>());
    }
    for (StepUI* ui : panel->GetComponentsInChildren<StepUI>()) stepsUI.emplace_back(ui);
}

// Relies on OnCreate having filled stepsUI. Each listener id is kept with its StepUI so that
// OnDisable removes exactly what was added here.
void CookingOverviewManager::OnEnable() {
    for (auto& ref : stepsUI) {
        if (StepUI* ui = ref.Get()) {
            selectListeners.emplace_back(ref, ui->OnStageSelect.AddListener(this, &CookingOverviewManager::SetSelectedStage));
        }
    }
}

void CookingOverviewManager::OnDisable() {
    for (auto& [ref, id] : selectListeners) {
        if (StepUI* ui = ref.Get()) ui->OnStageSelect.RemoveListener(id);
    }
    // Emptied so that the next OnEnable starts anew and old ids are not removed a second time.
    selectListeners.clear();
}

void CookingOverviewManager::Start() {
    sceneController = SingletonManager::GetInstance<SceneController>();
    ratingsManager = SingletonManager::GetInstance<RatingsManager>();
    stageTracker = SingletonManager::GetInstance<StageTracker>();
    if (StageTracker* tracker = stageTracker.Get()) tracker->CurrentRecipe = recipe;
    if (Image* name = recipeName.Get(); name && recipe) name->sprite = recipe->DishNameImage;
    UnlockSteps();
}

// A step is unlocked when the one before it reached MinRating. With MinRating 1 and ratings 2, 0,
// 0, the first two steps are open and the third is locked, which makes the second the current one.
void CookingOverviewManager::UnlockSteps() {
    const std::size_t count = steps.size();
    if (count == 0) return;
    for (std::size_t i = 0; i < count; ++i) {
        simmer::Step* step = steps[i].Get();
        RatingsManager* ratings = ratingsManager.Get();
        step->Rating = ratings ? ratings->LoadStageRating(step->StageScene) : 0;
        // The previous step's rating was loaded in the pass before, so it is up to date. The first
        // step has no predecessor and is compared with itself; its lock is lifted after the loop
        // whatever the outcome.
        const simmer::Step* before = i == 0 ? step : steps[i - 1].Get();
        step->Locked = before->Rating < MinRating;
    }
    steps[0]->Locked = false;
    // A second loop is needed because Current looks ahead at the next step's lock, which the first
    // loop has not yet set when it reaches a step.
    for (std::size_t i = 0; i < count; ++i) {
        simmer::Step* step = steps[i].Get();
        const bool last = i + 1 == count;
        step->Current = !step->Locked && (last || steps[i + 1]->Locked);
        if (!last || step->Rating < MinRating) continue;
        for (const auto& other : steps) {
            if (other->Rating == 0) {
                Log::Error("Not all stages have been played");
                return;
            }
        }
        step->Current = false;
        // Set before the event, so that a listener that goes on to the completed scene finds the
        // recipe there; CookingCompletedManager shows this one.
        if (StageTracker* tracker = stageTracker.Get()) tracker->RecentCompletedRecipe = recipe;
        OnAllStagesDone.Invoke();
    }
    StartRoutine(AnimateIcons());
}

// References are checked again after each wait, since the icons may be gone by then. The entrance
// is staggered by one delay per animator entry: four steps at 0.2 seconds take 0.8 before the flip
// delay starts.
Routine CookingOverviewManager::AnimateIcons() {
    for (auto& ui : stepsUI) {
        if (ui) ui->UpdateStepUI();
    }
    for (auto& animator : stepUIAnimators) {
        if (animator) animator->FireTrigger("Enter");
        co_await WaitSeconds{delayIconEnter};
    }
    co_await WaitSeconds{delayIconFlip};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Only the first current step is flipped; the co_return at the end of the body stops the
        // search.
        if (!steps[i] || !steps[i]->Current) continue;
        StepUI* ui = i < stepsUI.size() ? stepsUI[i].Get() : nullptr;
        Animator* animator = stepUIAnimators[i].Get();
        if (ui) ui->SetAsCurrent();
        if (animator) {
            animator->FireTrigger("Flip");
            Ref<Animator> flipping = animator;
            // The lambda holds its own Ref, and an animator that disappears during the flip ends
            // the wait instead of blocking the routine.
            auto flipped = [flipping] { return !flipping || flipping->NormalizedTime(0) >= 0.8f; };
            co_await WaitUntil(flipped);
        }
        if (StepUI* still = i < stepsUI.size() ? stepsUI[i].Get() : nullptr) still->ClickButton();
        co_return;
    }
}

StepUI* CookingOverviewManager::StepUIShowing(const SceneData* stage) const {
    for (const auto& ref : stepsUI) {
        if (StepUI* ui = ref.Get(); ui && ui->GetSceneData() == stage) return ui;
    }
    return nullptr;
}

void CookingOverviewManager::SetSelectedStage(SceneData* sceneData) {
    Log::Info("Selected stage: {0}", sceneData ? sceneData->Name() : std::string());
    // The old icon is shaded before the new one is marked, so choosing the same stage twice leaves
    // it marked as current. The check on selectedStage keeps a first selection from shading an
    // icon that merely has no scene.
    if (StepUI* previous = StepUIShowing(selectedStage); previous && selectedStage) previous->SetAsShaded();
    selectedStage = sceneData;
    if (StepUI* chosen = StepUIShowing(selectedStage)) chosen->SetAsCurrent();
}

void CookingOverviewManager::LoadSelectedStage() {
    // Cook pressed before the icons have flipped to the current step: that is the step meant.
    SceneData* stage = selectedStage;
    // The loop is skipped when something is selected and stops at the first current step that has
    // a scene.
    for (std::size_t i = 0; !stage && i < steps.size(); ++i) {
        if (steps[i] && steps[i]->Current) stage = steps[i]->StageScene;
    }
    SceneController* controller = sceneController.Get();
    if (!controller || !stage) {
        Log::Error("{0}: No stage selected to load", Name());
        return;
    }
    controller->FadeAndLoadScene(stage->SceneName);
}

void CookingOverviewManager::HideIcons() {
    if (Image* name = recipeName.Get()) name->Owner().SetActive(false);
    if (SceneObject* panel = stepsPanel.Get()) panel->SetActive(false);
}

}  // namespace simmer
