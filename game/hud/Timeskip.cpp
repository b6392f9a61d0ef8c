#include "game/hud/Timeskip.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/framework/AnimatorUtils.h"
#include "game/framework/SingletonManager.h"

namespace simmer {

void Timeskip::Describe(TypeBuilder<Timeskip>& type) {
    type.Field("tapPrompt", &Timeskip::tapPrompt)
        .Field("delay", &Timeskip::delay)
        .Field("OnClick", &Timeskip::OnClick)
        .Method("Show", &Timeskip::Show)
        .Method("Hide", &Timeskip::Hide)
        .Faults(&Timeskip::AuthoredFaults, FaultReport::OnCreate);
}

std::vector<std::string> Timeskip::AuthoredFaults() const {
    std::vector<std::string> faults;
    if (!GetComponent<Image>()) faults.emplace_back("The time skip has no image to show its picture in");
    if (!GetComponent<Animator>()) faults.emplace_back("The time skip has no animator to show and hide it");
    if (!tapPrompt) faults.emplace_back("The time skip has no tap prompt");
    return faults;
}

void Timeskip::OnCreate() {
    SingletonManager::Register<Timeskip>(this);
    image = GetComponent<Image>();
    animator = GetComponent<Animator>();
    // Hidden, the picture lets taps through to the kitchen, and the prompt waits for the delay.
    if (Image* picture = image.Get()) picture->pointerTarget = false;
    if (SceneObject* prompt = tapPrompt.Get()) prompt->SetActive(false);
}

void Timeskip::OnDestroy() {
    if (SingletonManager::GetInstance<Timeskip>() == this) SingletonManager::UnRegister<Timeskip>();
}

void Timeskip::Show(Sprite* sprite) { StartRoutine(Showing(sprite)); }

void Timeskip::Hide() { StartRoutine(Hiding()); }

Routine Timeskip::Showing(Sprite* sprite) {
    if (Image* picture = image.Get()) {
        picture->pointerTarget = true;
        picture->sprite = sprite;
    }
    if (Animator* a = animator.Get()) a->FireTrigger("Show");
    co_await WaitSeconds(delay);
    if (SceneObject* prompt = tapPrompt.Get()) prompt->SetActive(true);
    // Any press counts, wherever it lands: the picture covers the whole screen.
    co_await WaitUntil([] {
        if (Input::MousePressed(0)) return true;
        for (const Touch& touch : Input::Touches()) {
            if (touch.phase == TouchPhase::Began) return true;
        }
        return false;
    });
    Hide();
}

Routine Timeskip::Hiding() {
    if (Image* picture = image.Get()) picture->pointerTarget = false;
    if (SceneObject* prompt = tapPrompt.Get()) prompt->SetActive(false);
    if (Animator* a = animator.Get()) a->FireTrigger("Hide");
    // The trigger is taken in the animator's next update, so the earliest look
    // (next frame) already sees the hiding state. Without an animator there is
    // nothing to wait for.
    co_await WaitUntil([this] {
        const Animator* a = animator.Get();
        return !a || AnimatorUtils::IsDonePlaying(a, "");
    });
    OnClick.Invoke();
}

}  // namespace simmer
