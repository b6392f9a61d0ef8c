/*
 * Has the player wait for the cookware to heat and then add ingredients one after another.
 * InitializeObjective starts the steam timer and shows the first ingredient; each drop reported by
 * a Cookable reaches AddNextIngredient, which shows the next or lets the player move on. The flags
 * preheated and addedBeforePreheated record whether the timer or a drop came first, and both the
 * perfect state and the verdict depend on that.
 */
#include "game/objectives/PreheatCookwareAddIngredientObjective.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "game/framework/SingletonManager.h"
#include "game/hud/DialogueHintManager.h"
#include "game/kitchen/Cookable.h"
#include "game/objectives/AddIngredientObjective.h"

namespace simmer {

void PreheatCookwareAddIngredientObjective::Describe(TypeBuilder<PreheatCookwareAddIngredientObjective>& type) {
    type.Base<Objective>()
        .Field("ingredientsToBeAdded", &PreheatCookwareAddIngredientObjective::ingredientsToBeAdded)
        .Field("steam", &PreheatCookwareAddIngredientObjective::steam)
        .Field("steamWaitTime", &PreheatCookwareAddIngredientObjective::steamWaitTime)
        .Field("dialogueHint", &PreheatCookwareAddIngredientObjective::dialogueHint)
        .Field("perfectState", &PreheatCookwareAddIngredientObjective::perfectState)
        .Method("AddNextIngredient", &PreheatCookwareAddIngredientObjective::AddNextIngredient)
        .Method("LetOutSteam", &PreheatCookwareAddIngredientObjective::LetOutSteam);
}

void PreheatCookwareAddIngredientObjective::OnCreate() {
    // Can be reached before anything is added: with the default wait of 5 seconds and no early
    // drop, it holds once the steam rises. A drop at 3 seconds rules it out, since
    // addedBeforePreheated is not cleared again here.
    perfectState.HasBeenReached = [this] { return preheated && !addedBeforePreheated; };
    ObjectiveStates.push_back(&perfectState);
}

void PreheatCookwareAddIngredientObjective::InitializeObjective() {
    if (auto* hints = SingletonManager::GetInstance<DialogueHintManager>()) hints->Show(dialogueHint);
    // Leaves before any listener or timer is set up, and before the list is indexed below.
    if (ingredientsToBeAdded.empty()) {
        Log::Error("Specify which ingredients are to be added.");
        StayInactive();
        return;
    }
    // All ingredients share one handler, which is not told which of them was dropped; it just
    // counts.
    for (auto& ref : ingredientsToBeAdded) {
        if (Cookable* c = ref.Get()) {
            c->OnIngredientDroppedToCookware.AddListener(this, &PreheatCookwareAddIngredientObjective::AddNextIngredient);
        }
    }
    if (Cookable* first = ingredientsToBeAdded[static_cast<std::size_t>(currentIngredient)].Get()) {
        first->Owner().SetActive(true);
    }
    CallLater(steamWaitTime, &PreheatCookwareAddIngredientObjective::LetOutSteam);
}

void PreheatCookwareAddIngredientObjective::LetOutSteam() {
    if (SceneObject* s = steam.Get()) s->SetActive(true);
    // Set even when no steam object is assigned, so preheating does not depend on the visual.
    preheated = true;
}

// With two ingredients, the first drop makes the index 1 and shows the second; the second drop
// makes it 2, past the end, and opens the way to the next objective.
void PreheatCookwareAddIngredientObjective::AddNextIngredient() {
    ++currentIngredient;
    if (!preheated) addedBeforePreheated = true;
    if (currentIngredient < static_cast<int>(ingredientsToBeAdded.size())) {
        if (Cookable* next = ingredientsToBeAdded[static_cast<std::size_t>(currentIngredient)].Get()) {
            next->Owner().SetActive(true);
        }
    } else {
        GoToNextObjective(false);
    }
}

// Asks where each ingredient is now instead of trusting the drop count, and a reference that is
// gone counts as not added. An empty list would pass all_of, but InitializeObjective keeps such an
// objective inactive.
bool PreheatCookwareAddIngredientObjective::SuccessConditionMet() {
    const bool allIn = std::all_of(ingredientsToBeAdded.begin(), ingredientsToBeAdded.end(), [](const Ref<Cookable>& c) {
        return c.Get() && AddIngredientObjective::InCookware(*c.Get());
    });
    return allIn && !addedBeforePreheated;
}

void PreheatCookwareAddIngredientObjective::PostFinalizeObjective() {
    for (auto& ref : ingredientsToBeAdded) {
        if (Cookable* c = ref.Get()) {
            c->OnIngredientDroppedToCookware.RemoveListener(this, &PreheatCookwareAddIngredientObjective::AddNextIngredient);
            c->Owner().SetActive(false);
        }
    }
}

}  // namespace simmer
