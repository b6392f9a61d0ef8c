/*
 * Steps an ingredient through its slice states, with sliceCount as the index of the state on show.
 * OnCreate hands out the pictures and keeps the authored extra count, which OnEnable needs to work
 * out the maximum. Each correct swipe reaches OnChop, which advances the index, and
 * UpdateCurrentIngredient copies that state's picture, swipe direction and hint onto this object.
 * OnChopEnd is not called from here; the caller decides when cutting is over.
 */
#include "game/objectives/Choppable.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/input/Swipeable.h"

namespace simmer {

void Choppable::Describe(TypeBuilder<Choppable>& type) {
    type.Field("currentIngredientState", &Choppable::currentIngredientState)
        .Field("slicePictures", &Choppable::slicePictures)
        .Field("maxIngredientSlices", &Choppable::maxIngredientSlices)
        .Field("sliceCount", &Choppable::sliceCount)
        .Field("isChopped", &Choppable::isChopped)
        .Field("swipePrompt", &Choppable::swipePrompt)
        .Field("onIngredientChop", &Choppable::onIngredientChop)
        .Field("onIngredientChopEnd", &Choppable::onIngredientChopEnd)
        .Method("OnChop", &Choppable::OnChop)
        .Method("OnChopEnd", &Choppable::OnChopEnd)
        .Faults(&Choppable::AuthoredFaults);
}

std::vector<std::string> Choppable::AuthoredFaults() const {
    if (slicePictures.empty() || slicePictures.size() == currentIngredientState.size()) return {};
    return {Log::Format("{0} slice pictures for {1} slice states; the states without one keep their own",
                        slicePictures.size(), currentIngredientState.size())};
}

void Choppable::OnCreate() {
    swipeable = GetComponent<Swipeable>();
    // Stops at the shorter list: 3 pictures for 4 states leave the fourth with its own look, and
    // surplus pictures go unused.
    for (std::size_t i = 0; i < slicePictures.size() && i < currentIngredientState.size(); ++i) {
        SceneObject* state = currentIngredientState[i].Get();
        if (Image* look = state ? state->GetComponent<Image>() : nullptr) look->sprite = slicePictures[i];
    }
    // Saved before OnEnable overwrites maxIngredientSlices with the total.
    authoredExtraSlices = maxIngredientSlices;
}

void Choppable::OnEnable() {
    // Counted from the authored extra each time, so enabling again neither
    // raises the maximum past the pictures nor doubles the cut listener.
    maxIngredientSlices = authoredExtraSlices + static_cast<int>(currentIngredientState.size());
    if (Swipeable* s = swipeable.Get()) s->OnCorrectSwipe.AddListener(this, &Choppable::OnChop);
    UpdateCurrentIngredient();
}

void Choppable::OnDisable() {
    if (Swipeable* s = swipeable.Get()) s->OnCorrectSwipe.RemoveListener(this, &Choppable::OnChop);
}

void Choppable::UpdateCurrentIngredient() {
    // A positive extra count allows more cuts than pictures: the last picture stays.
    if (sliceCount < 0 || sliceCount >= static_cast<int>(currentIngredientState.size())) return;
    SceneObject* state = currentIngredientState[static_cast<std::size_t>(sliceCount)].Get();
    if (!state) return;
    if (Image* own = GetComponent<Image>()) {
        if (Image* look = state->GetComponent<Image>()) own->sprite = look->sprite;
    }
    Swipeable* wanted = state->GetComponent<Swipeable>();
    // The picture has already changed by now, so a state without a Swipeable still shows its look
    // but keeps the previous direction and hint.
    if (!wanted) return;
    if (Swipeable* s = swipeable.Get()) s->SwipeDirection = wanted->SwipeDirection;
    if (SceneObject* prompt = swipePrompt.Get()) {
        if (Animator* animator = prompt->GetComponent<Animator>()) animator->SetController(wanted->SwipeAnimatorPrompt);
    }
}

void Choppable::OnChop() {
    // The whole ingredient is state 0, so 4 states allow 3 cuts. With one extra the maximum is 5
    // and a fourth cut is counted, though the picture stays on the last state.
    if (MaxSliceReached()) return;
    ++sliceCount;
    UpdateCurrentIngredient();
    // Raised after the update, so listeners see the new count and picture.
    onIngredientChop.Invoke();
}

void Choppable::OnChopEnd() {
    isChopped = true;
    onIngredientChopEnd.Invoke();
    if (Swipeable* s = swipeable.Get()) s->SwipeDirection = SwipeDirection::None;
    if (SceneObject* prompt = swipePrompt.Get()) prompt->SetActive(false);
}

}  // namespace simmer
