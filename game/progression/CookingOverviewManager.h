/*
 * Declares the component behind a recipe's step overview: it holds the recipe and timing values,
 * references to the panel and icons, the selected scene, and the listeners put on the icons. The
 * selection starts as null and is read from outside through SelectedStage, while writing it is
 * left to the class itself.
 */
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"

namespace simmer {

class Animator;
class Image;
class RatingsManager;
class Recipe;
class SceneController;
class SceneData;
class StageTracker;
class Step;
class StepUI;

// A recipe's overview: one icon per step, opened by the ratings of the steps
// before it; the furthest open step is pre-selected and started from here.
class CookingOverviewManager : public Component {
public:
    static void Describe(TypeBuilder<CookingOverviewManager>& type);

    simmer::Recipe* recipe = nullptr;
    Ref<SceneObject> stepsPanel;
    Ref<Image> recipeName;
    float delayIconEnter = 0.1f;
    float delayIconFlip = 0.5f;
    int MinRating = 2;
    Event<> OnAllStagesDone;

    void LoadSelectedStage();
    void HideIcons();

    // Returns a reference to the member list, not a copy, so it is valid only as long as this
    // component and shows later changes to the list.
    const std::vector<Ref<simmer::Step>>& Steps() const { return steps; }
    SceneData* SelectedStage() const { return selectedStage; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void UnlockSteps();
    Routine AnimateIcons();
    void SetSelectedStage(SceneData* sceneData);
    StepUI* StepUIShowing(const SceneData* stage) const;

    std::vector<Ref<simmer::Step>> steps;
    std::vector<Ref<StepUI>> stepsUI;
    std::vector<Ref<Animator>> stepUIAnimators;
    SceneData* selectedStage = nullptr;
    Ref<SceneController> sceneController;
    Ref<RatingsManager> ratingsManager;
    Ref<StageTracker> stageTracker;
    // Pairs an icon with a listener id, because taking a listener off needs both the object that
    // owns the event and the id.
    std::vector<std::pair<Ref<StepUI>, ListenerId>> selectListeners;
};

}  // namespace simmer
