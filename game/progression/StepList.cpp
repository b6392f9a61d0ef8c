/*
 * Gathers the buttons below the panel once, at creation, and listens to them while the panel is
 * enabled. A press on one fires the animator's fade-out trigger; fading in is left to callers.
 * Without an animator both fades do nothing.
 */
#include "game/progression/StepList.h"

#include "engine/animation/Animator.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Button.h"

namespace simmer {

void StepList::Describe(TypeBuilder<StepList>& type) {
    type.Method("FadeOutPanel", &StepList::FadeOutPanel).Method("FadeInPanel", &StepList::FadeInPanel);
}

void StepList::OnCreate() {
    for (Button* b : GetComponentsInChildren<Button>(true)) buttons.emplace_back(b);
    animator = GetComponent<Animator>();
}

void StepList::OnEnable() {
    for (auto& ref : buttons) {
        // The listener's id is kept beside its button, since OnDisable needs the pair to take off
        // exactly this listener.
        if (Button* b = ref.Get()) listening.push_back({ref, b->onClick.AddListener(this, [this] { FadeOutPanel(); })});
    }
}

void StepList::OnDisable() {
    for (auto& l : listening) {
        if (Button* b = l.button.Get()) b->onClick.RemoveListener(l.id);
    }
    // Emptied so that the next enable starts a fresh list and old ids are not removed twice.
    listening.clear();
}

void StepList::FadeOutPanel() {
    if (Animator* a = animator.Get()) a->FireTrigger("FadeOut");
}

void StepList::FadeInPanel() {
    if (Animator* a = animator.Get()) a->FireTrigger("FadeIn");
}

}  // namespace simmer
