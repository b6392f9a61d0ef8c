/*
 * Turns a Step's state into the look of its icon and passes presses on as a stage choice. A press
 * runs the onClick listener, which raises OnStageSelect with the step's scene. Step, image and
 * button are fetched from the same object on creation, and each use checks that they are there.
 * UpdateStepUI, SetAsCurrent and SetAsShaded write the same sprite, so the last call decides the
 * look.
 */
#include "game/progression/StepUI.h"

#include <algorithm>

#include "engine/data/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/framework/SceneData.h"
#include "game/progression/Step.h"

namespace simmer {

void StepUI::Describe(TypeBuilder<StepUI>& type) {
    type.Field("starRatingImages", &StepUI::starRatingImages)
        .Field("current", &StepUI::current)
        .Field("done", &StepUI::done)
        .Field("locked", &StepUI::locked)
        .Method("ClickButton", &StepUI::ClickButton);
}

void StepUI::OnCreate() {
    step = GetComponent<simmer::Step>();
    image = GetComponent<Image>();
    button = GetComponent<Button>();
    if (Button* b = button.Get()) clickListener = b->onClick.AddListener(this, [this] { InvokeOnStageSelect(); });
    // Recorded at creation, before the methods below fit the image to a sprite, so that
    // SetAsShaded can restore it.
    if (auto* rect = GetComponent<UiRect>()) initialSize = rect->size;
}

void StepUI::OnDestroy() {
    if (Button* b = button.Get()) b->onClick.RemoveListener(clickListener);
}

void StepUI::UpdateStepUI() {
    simmer::Step* s = step.Get();
    if (!s) return;
    // The rating block further down sets the sprite again, so a step that is both locked and rated
    // shows the done sprite while its button stays disabled.
    if (s->Locked) {
        if (Button* b = button.Get()) b->interactable = false;
        if (Image* i = image.Get()) i->sprite = locked;
    } else if (Button* b = button.Get()) {
        b->interactable = true;
    }
    if (s->Rating > 0) {
        // Caps the count at the images available, which keeps the index in range: a rating of 5
        // with three images lights images 0 to 2.
        const int shown = std::min(s->Rating, static_cast<int>(starRatingImages.size()));
        for (int i = 0; i < shown; ++i) {
            if (SceneObject* star = starRatingImages[static_cast<std::size_t>(i)].Get()) star->SetActive(true);
        }
        if (Image* i = image.Get()) {
            i->sprite = done;
            i->SizeToSprite();
        }
    }
}

void StepUI::SetAsCurrent() {
    if (Image* i = image.Get()) {
        i->sprite = current;
        i->SizeToSprite();
    }
}

void StepUI::SetAsShaded() {
    if (Image* i = image.Get()) i->sprite = done;
    // Unlike SetAsCurrent, this returns to the recorded size instead of fitting the sprite.
    if (auto* rect = GetComponent<UiRect>()) rect->size = initialSize;
}

void StepUI::InvokeOnStageSelect() { OnStageSelect.Invoke(GetSceneData()); }

void StepUI::ClickButton() {
    if (Button* b = button.Get()) b->Click();
}

SceneData* StepUI::GetSceneData() const {
    simmer::Step* s = step.Get();
    // Without a Step this gives null, which listeners of OnStageSelect then receive.
    return s ? s->StageScene : nullptr;
}

// A missing Step counts as not locked.
bool StepUI::IsLocked() const {
    simmer::Step* s = step.Get();
    return s && s->Locked;
}

}  // namespace simmer
