#include "game/kitchen/Cookable.h"
#include "game/objectives/AddIngredientObjective.h"
#include "game/objectives/AddRequiredAmountObjective.h"
#include "game/objectives/PreheatCookwareAddIngredientObjective.h"
#include "game/kitchen/Cookware.h"
#include "game/kitchen/Draggable.h"
#include "game/kitchen/DropArea.h"
#include "game/kitchen/FoodPrepUtensil.h"
#include "game/kitchen/InPosition.h"
#include "game/kitchen/IngredientDetector.h"
#include "game/kitchen/IngredientStateController.h"
#include "game/kitchen/KitchenUtensil.h"
#include "game/kitchen/SpoonKitchenUtensil.h"
#include "game/GameTypes.h"

#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "game/framework/EventAndResponse.h"
#include "game/framework/EventListener.h"
#include "game/framework/EventRaiser.h"
#include "game/framework/FloatRange.h"
#include "game/framework/GameEvent.h"
#include "game/framework/PoolManager.h"
#include "game/framework/PoolObject.h"
#include "game/framework/Resource.h"
#include "game/framework/ResourceSaver.h"
#include "game/framework/SaveData.h"
#include "game/framework/Saver.h"
#include "game/framework/StageData.h"
#include "game/framework/StageResult.h"
#include "game/framework/StateSwitchOption.h"
#include "game/framework/Recipe.h"
#include "game/framework/SceneController.h"
#include "game/framework/SceneData.h"
#include "game/framework/SceneHandler.h"
#include "game/framework/SceneLoader.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/framework/ActiveStateAtStartHandler.h"
#include "game/framework/ApplicationHandler.h"
#include "game/framework/CanvasDisplayManager.h"
#include "game/framework/CapizWindow.h"
#include "game/framework/CapizWindowTitle.h"
#include "game/framework/DisableAnimation.h"
#include "game/framework/SetIntAnimController.h"
#include "game/framework/TradPlusAd.h"
#include "game/hud/DialogueHint.h"
#include "game/hud/DialogueHintDisplay.h"
#include "game/hud/DialogueHintManager.h"
#include "game/hud/ObjectiveDisplay.h"
#include "game/hud/ObjectiveItemDisplay.h"
#include "game/hud/ObjectiveItemUI.h"
#include "game/hud/AmountCounter.h"
#include "game/hud/ProgressBar.h"
#include "game/hud/ProgressMeter.h"
#include "game/hud/ProgressMeterSection.h"
#include "game/progression/CookingCompletedManager.h"
#include "game/progression/CookingOverviewManager.h"
#include "game/progression/RatingsManager.h"
#include "game/progression/Stage.h"
#include "game/progression/StageManager.h"
#include "game/progression/StageTracker.h"
#include "game/progression/Step.h"
#include "game/progression/StepList.h"
#include "game/progression/StepUI.h"
#include "game/rating/RatingCalculator.h"
#include "game/rating/RatingsDataResetter.h"
#include "game/rating/ResultDisplay.h"
#include "game/rating/ResultText.h"
#include "game/rating/StarRating.h"
#include "game/rating/TestRatings.h"
#include "game/input/CircleGestureDetector.h"
#include "game/input/ImageOnTap.h"
#include "game/input/InputHandler.h"
#include "game/input/SwipeData.h"
#include "game/input/SwipeDetector.h"
#include "game/input/SwipeDirectionListener.h"
#include "game/input/SwipeRenderer.h"
#include "game/input/Swipeable.h"
#include "game/input/TiltDetector.h"
#include "game/objectives/ChopIngredientObjective.h"
#include "game/objectives/Choppable.h"
#include "game/objectives/ChoppingScript.h"
#include "game/objectives/ChoppingStep.h"
#include "game/objectives/Kitchen.h"
#include "game/objectives/MinceIngredientObjective.h"
#include "game/objectives/Minceable.h"
#include "game/objectives/Objective.h"
#include "game/objectives/ObjectiveManager.h"

namespace simmer {

void RegisterGameTypes() {
    RegisterEngineTypes();
    TypeRegistry::DefineLayer(6, "Cookware");
    TypeRegistry::DefineLayer(8, "Characters");

    TypeRegistry::Register<Template>();
    TypeRegistry::Register<Sprite>();
    TypeRegistry::Register<SceneData>();
    TypeRegistry::Register<Recipe>();
    TypeRegistry::Register<SceneController>();
    TypeRegistry::Register<SceneLoader>();
    TypeRegistry::Register<SceneHandler>();
    TypeRegistry::Register<Kitchen>();
    TypeRegistry::Register<Objective>();
    TypeRegistry::Register<ObjectiveManager>();

    // Event channels, data records, the save store and the object pool.
    TypeRegistry::Register<GameEvent>();
    TypeRegistry::Register<EventAndResponse>();
    TypeRegistry::Register<EventListener>();
    TypeRegistry::Register<EventRaiser>();
    TypeRegistry::Register<StageData>();
    TypeRegistry::Register<StageResult>();
    TypeRegistry::Register<FloatRange>();
    TypeRegistry::Register<StateSwitchOption>();
    TypeRegistry::Register<SaveData>();
    TypeRegistry::Register<Saver>();
    TypeRegistry::Register<ResourceSaver>();
    TypeRegistry::Register<Resource>();
    TypeRegistry::Register<PoolManager>();
    TypeRegistry::Register<PoolObject>();

    // Presentation helpers and the step's HUD.
    TypeRegistry::Register<AudioClip>();
    TypeRegistry::Register<AudioSource>();
    TypeRegistry::Register<ActiveStateAtStartHandler>();
    TypeRegistry::Register<ApplicationHandler>();
    TypeRegistry::Register<CanvasDisplayManager>();
    TypeRegistry::Register<CapizWindow>();
    TypeRegistry::Register<CapizWindowTitle>();
    TypeRegistry::Register<DisableAnimation>();
    TypeRegistry::Register<SetIntAnimController>();
    TypeRegistry::Register<DialogueHint>();
    TypeRegistry::Register<DialogueHintDisplay>();
    TypeRegistry::Register<DialogueHintManager>();
    TypeRegistry::Register<ObjectiveDisplay>();
    TypeRegistry::Register<ObjectiveItemDisplay>();
    TypeRegistry::Register<ObjectiveItemUI>();
    TypeRegistry::Register<ProgressBar>();
    TypeRegistry::Register<AmountCounter>();
    TypeRegistry::Register<ProgressMeter>();
    TypeRegistry::Register<ProgressMeterSection>();

    // The host application's advertising, through the Java bridge.
    TypeRegistry::Register<TradPlusAd>();

    // Ratings and recipe progression.
    TypeRegistry::Register<RatingsManager>();
    TypeRegistry::Register<StageTracker>();
    TypeRegistry::Register<StageManager>();
    TypeRegistry::Register<Stage>();
    TypeRegistry::Register<RatingCalculator>();
    TypeRegistry::Register<StarRating>();
    TypeRegistry::Register<ResultText>();
    TypeRegistry::Register<ResultDisplay>();
    TypeRegistry::Register<RatingsDataResetter>();
    TypeRegistry::Register<TestRatings>();
    TypeRegistry::Register<Step>();
    TypeRegistry::Register<StepUI>();
    TypeRegistry::Register<StepList>();
    TypeRegistry::Register<CookingOverviewManager>();
    TypeRegistry::Register<CookingCompletedManager>();

    // Kitchen simulation: cookware, ingredients, drag and drop, food-prep utensils.
    TypeRegistry::Register<Cookable>();
    TypeRegistry::Register<Cookware>();
    TypeRegistry::Register<IngredientStateController>();
    TypeRegistry::Register<Draggable>();
    TypeRegistry::Register<DropArea>();
    TypeRegistry::Register<IngredientDetector>();
    TypeRegistry::Register<InPosition>();
    TypeRegistry::Register<FoodPrepUtensil>();
    TypeRegistry::Register<KitchenUtensil>();
    TypeRegistry::Register<SpoonKitchenUtensil>();
    TypeRegistry::Register<AddIngredientObjective>();
    TypeRegistry::Register<AddRequiredAmountObjective>();
    TypeRegistry::Register<PreheatCookwareAddIngredientObjective>();

    // Touch and motion input, and the cutting objectives.
    TypeRegistry::Register<SwipeData>();
    TypeRegistry::Register<SwipeDetector>();
    TypeRegistry::Register<InputHandler>();
    TypeRegistry::Register<SwipeDirectionListener>();
    TypeRegistry::Register<SwipeRenderer>();
    TypeRegistry::Register<Swipeable>();
    TypeRegistry::Register<CircleGestureDetector>();
    TypeRegistry::Register<TiltDetector>();
    TypeRegistry::Register<ImageOnTap>();
    TypeRegistry::Register<ChopIngredientObjective>();
    TypeRegistry::Register<Choppable>();
    TypeRegistry::Register<MinceIngredientObjective>();
    TypeRegistry::Register<Minceable>();
    TypeRegistry::Register<ChoppingStep>();
    TypeRegistry::Register<ChoppingScript>();
}

}  // namespace simmer
