/*
 * Puts the listener in the singleton slot while it is enabled, and exposes its events and the
 * methods that raise them by name.
 */
#include "game/prompts/InputListener.h"

#include "engine/data/TypeBuilder.h"
#include "game/framework/SingletonManager.h"

namespace simmer {

void InputListener::Describe(TypeBuilder<InputListener>& type) {
    type.Field("OnSuccess", &InputListener::OnSuccess)
        .Field("OnFail", &InputListener::OnFail)
        .Field("OnInputEnd", &InputListener::OnInputEnd)
        .Field("OnEvaluatePrompt", &InputListener::OnEvaluatePrompt)
        .Method("InvokeOnSuccess", &InputListener::InvokeOnSuccess)
        .Method("InvokeOnFail", &InputListener::InvokeOnFail)
        .Method("InvokeOnInputEnd", &InputListener::InvokeOnInputEnd)
        .Method("InvokeOnEvaluatePrompt", &InputListener::InvokeOnEvaluatePrompt);
}

void InputListener::OnEnable() { SingletonManager::Register(this); }

void InputListener::OnDisable() {
    // If another listener has taken the slot in the meantime, it must stay there; removing it
    // without this check would leave prompts with nobody to report to.
    if (SingletonManager::GetInstance<InputListener>() == this) SingletonManager::UnRegister<InputListener>();
}

}  // namespace simmer
