/*
 * Works through a queue of ingredients, giving each a fresh prompt count. SpawnPrompt waits a
 * random delay and Spawn then uses one random zone; CheckGameState decides whether to ask for
 * another prompt, move to the next ingredient after a pause, or end the step.
 * BeginCookingIngredient schedules no prompt itself, so its caller has to ask for the first one.
 * The ended flag is shared by both ending paths, so OnEnd fires at most once.
 */
#include "game/objectives/GrillingStep.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/TypeBuilder.h"
#include "engine/routines/Routine.h"
#include "game/kitchen/Cookable.h"
#include "game/prompts/SpawnZone.h"

namespace simmer {

void GrillingStep::Describe(TypeBuilder<GrillingStep>& type) {
    type.Field("promptDelay", &GrillingStep::promptDelay)
        .Field("maxPromptsPerIngredient", &GrillingStep::maxPromptsPerIngredient)
        .Field("ingredientsToGrill", &GrillingStep::ingredientsToGrill)
        .Field("spawnZones", &GrillingStep::spawnZones)
        .Field("OnEnd", &GrillingStep::OnEnd)
        .Method("BeginCookingIngredient", &GrillingStep::BeginCookingIngredient)
        .Method("SpawnPrompt", &GrillingStep::SpawnPrompt)
        .Method("Spawn", &GrillingStep::Spawn)
        .Method("FlipIngredient", &GrillingStep::FlipIngredient)
        .Method("CheckGameState", &GrillingStep::CheckGameState)
        .Faults(&GrillingStep::AuthoredFaults, FaultReport::OnCreate);
}

std::vector<std::string> GrillingStep::AuthoredFaults() const {
    std::vector<std::string> faults;
    if (ingredientsToGrill.empty()) faults.emplace_back("No ingredients to grill");
    if (spawnZones.empty()) faults.emplace_back("No spawn zones");
    if (maxPromptsPerIngredient <= 0) faults.emplace_back("No prompts per ingredient");
    // A range with equal ends passes: 2 to 2 is a fixed delay, while 3 to 2 is reported.
    if (promptDelay.Max < promptDelay.Min || promptDelay.Min < 0) {
        faults.emplace_back("The prompt delay range is empty or negative");
    }
    return faults;
}

void GrillingStep::OnCreate() {
}

void GrillingStep::Start() {
    // The queue must be filled before the first BeginCookingIngredient, which takes an empty queue
    // to mean that the step is over.
    for (const Ref<SceneObject>& ingredient : ingredientsToGrill) ingredientsLeft.push_back(ingredient);
}

void GrillingStep::BeginCookingIngredient() {
    promptCount = 0;
    if (ingredientsLeft.empty()) {
        // Nothing (left) to grill: the step is over rather than stuck.
        if (!ended) {
            ended = true;
            OnEnd.Invoke();
        }
        return;
    }
    currentIngredient = ingredientsLeft.front();
    ingredientsLeft.pop_front();
    SceneObject* ingredient = currentIngredient.Get();
    const Cookable* cookable = ingredient ? ingredient->GetComponent<Cookable>() : nullptr;
    // A missing link gives null here and for the animator below, so a later flip does nothing
    // instead of animating the previous ingredient.
    currentIngredientInCookware = cookable ? cookable->IngredientInCookware.Get() : nullptr;
    SceneObject* inCookware = currentIngredientInCookware.Get();
    currentIngredientAnim = inCookware ? inCookware->GetComponent<Animator>() : nullptr;
    if (ingredient) ingredient->SetActive(true);
}

void GrillingStep::SpawnPrompt() { CallLater(promptDelay.RandomInRange(), &GrillingStep::Spawn); }

void GrillingStep::Spawn() {
    if (spawnZones.empty()) {
        Log::Error("{0}: No spawn zone to spawn a prompt in; the step ends", Name());
        // Emptying the queue and filling the count makes CheckGameState take its ending branch, so
        // OnEnd still fires from one place.
        ingredientsLeft.clear();
        promptCount = maxPromptsPerIngredient;
        CheckGameState();
        return;
    }
    const int pick = Random::Range(0, static_cast<int>(spawnZones.size()));
    if (SpawnZone* zone = spawnZones[static_cast<std::size_t>(pick)].Get()) zone->Spawn();
    ++promptCount;
}

void GrillingStep::FlipIngredient() {
    if (Animator* anim = currentIngredientAnim.Get()) anim->FireTrigger("Flip");
}

bool GrillingStep::MaxPromptReached() const {
    Log::Info("Current prompt count: {0}", promptCount);
    return promptCount >= maxPromptsPerIngredient;
}

void GrillingStep::CheckGameState() {
    if (!MaxPromptReached()) {
        SpawnPrompt();
        return;
    }
    // The current ingredient has already left the queue, so an empty queue here means the last one
    // has had its prompts. It stays visible, as only BeginNext hides a grilled ingredient.
    if (StageEnd()) {
        if (!ended) {
            ended = true;
            OnEnd.Invoke();
        }
        return;
    }
    // A repeated check during the pause restarts it; two pending BeginNext routines would each
    // take an ingredient and skip one. Stopping must come first, or it would cancel the new
    // routine too.
    StopAllRoutines();
    StartRoutine(BeginNext());
}

Routine GrillingStep::BeginNext() {
    co_await WaitSeconds(2);
    // Hide the old food first: BeginCookingIngredient replaces this reference with the next
    // ingredient's.
    if (SceneObject* grilled = currentIngredientInCookware.Get()) grilled->SetActive(false);
    BeginCookingIngredient();
}

}  // namespace simmer
