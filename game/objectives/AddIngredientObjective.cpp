/*
 * Runs a step in which listed ingredients are dropped into the cookware one by one.
 * InitializeObjective listens to the whole list and shows the first entry; each drop calls
 * AddNextIngredient, which advances currentIngredient and shows the next or finishes. Success is
 * judged separately, by looking at what the cookware holds rather than at the number of drops.
 */
#include "game/objectives/AddIngredientObjective.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "game/framework/SingletonManager.h"
#include "game/hud/DialogueHintManager.h"
#include "game/kitchen/Cookable.h"
#include "game/kitchen/Cookware.h"
#include "game/objectives/Kitchen.h"

namespace simmer {

void AddIngredientObjective::Describe(TypeBuilder<AddIngredientObjective>& type) {
    type.Base<Objective>()
        .Field("ingredientsToBeAdded", &AddIngredientObjective::ingredientsToBeAdded)
        .Field("dialogueHint", &AddIngredientObjective::dialogueHint)
        .Field("perfectState", &AddIngredientObjective::perfectState)
        .Method("AddNextIngredient", &AddIngredientObjective::AddNextIngredient);
}

bool AddIngredientObjective::InCookware(const Cookable& listed) {
    const Kitchen* kitchen = CurrentKitchen();
    const Cookware* cookware = kitchen ? kitchen->Cookware.Get() : nullptr;
    // With no current kitchen or cookware nothing counts as added, so the success check fails for
    // a list with entries.
    if (!cookware) return false;
    const SceneObject* picture = listed.IngredientInCookware.Get();
    return std::any_of(cookware->CookableIngredients.begin(), cookware->CookableIngredients.end(),
                       [picture](const Ref<Cookable>& c) { return c.Get() && c->IngredientInCookware.Get() == picture; });
}

void AddIngredientObjective::OnCreate() {
    // With nothing listed the objective is left idle: it must not grade itself perfect.
    perfectState.HasBeenReached = [this] { return !ingredientsToBeAdded.empty() && SuccessConditionMet(); };
    ObjectiveStates.push_back(&perfectState);
}

void AddIngredientObjective::InitializeObjective() {
    if (ingredientsToBeAdded.empty()) {
        Log::Error("Specify which ingredients are to be added.");
        StayInactive();
        return;
    }
    // Every entry is listened to from the start, though only the first is shown below.
    // FinalizeObjective removes the same listeners.
    for (auto& ref : ingredientsToBeAdded) {
        if (Cookable* c = ref.Get()) c->OnIngredientDroppedToCookware.AddListener(this, &AddIngredientObjective::AddNextIngredient);
    }
    if (!dialogueHint.dialogueText.empty()) {
        if (auto* hints = SingletonManager::GetInstance<DialogueHintManager>()) hints->Show(dialogueHint);
    }
    if (Cookable* first = ingredientsToBeAdded[static_cast<std::size_t>(currentIngredient)].Get()) {
        first->Owner().SetActive(true);
    }
}

// The handler is not told which ingredient was dropped; it only counts. With three listed, the
// first drop makes the index 1 and shows the second entry, and the third makes it 3, which equals
// the size and moves the objective on.
void AddIngredientObjective::AddNextIngredient() {
    ++currentIngredient;
    if (currentIngredient < static_cast<int>(ingredientsToBeAdded.size())) {
        if (Cookable* next = ingredientsToBeAdded[static_cast<std::size_t>(currentIngredient)].Get()) {
            next->Owner().SetActive(true);
        }
    } else {
        GoToNextObjective(true);
    }
}

bool AddIngredientObjective::SuccessConditionMet() {
    // all_of is true for an empty list, which is why perfectState tests for that itself. An entry
    // that resolves to null makes the result false.
    return std::all_of(ingredientsToBeAdded.begin(), ingredientsToBeAdded.end(),
                       [](const Ref<Cookable>& c) { return c.Get() && InCookware(*c.Get()); });
}

void AddIngredientObjective::FinalizeObjective() {
    for (auto& ref : ingredientsToBeAdded) {
        if (Cookable* c = ref.Get()) {
            c->OnIngredientDroppedToCookware.RemoveListener(this, &AddIngredientObjective::AddNextIngredient);
            // Hides every listed ingredient, including one that was shown but not yet dropped.
            c->Owner().SetActive(false);
        }
    }
}

}  // namespace simmer
