/*
 * Forwards prompt outcomes to the scene's InputListener. OnCreate looks the listener up and stores
 * it in a reference shared by the prompts, Start hooks the prompt's two events to it, and
 * OnDestroy clears them. Start uses what OnCreate stored, so the lookup must come first.
 */
#include "game/prompts/Prompt.h"

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "game/framework/SingletonManager.h"
#include "game/prompts/InputListener.h"

namespace simmer {

RunLocal<Ref<InputListener>> Prompt::inputListener;

namespace {
RunLocal<std::set<std::string>> reportedFaults;
}  // namespace

void Prompt::Describe(TypeBuilder<Prompt>& type) { type.Base<PoolObject>(); }

// Can be null, so callers have to check the result as Start does.
InputListener* Prompt::Listener() { return inputListener->Get(); }

void Prompt::OnCreate() { *inputListener = SingletonManager::GetInstance<InputListener>(); }

void Prompt::Start() {
    InputListener* listener = Listener();
    if (!listener) {
        // Still playable: the prompt runs, only nothing in the scene hears its outcome.
        ReportFault("No InputListener in the scene to report to");
        return;
    }
    // The specific event is added before OnInputEnd on both outcomes; keep this order, as scene
    // reactions may count on it.
    OnSuccessfulInput.AddListener(listener, &InputListener::InvokeOnSuccess);
    OnSuccessfulInput.AddListener(listener, &InputListener::InvokeOnInputEnd);
    OnFailedInput.AddListener(listener, &InputListener::InvokeOnFail);
    OnFailedInput.AddListener(listener, &InputListener::InvokeOnInputEnd);
}

void Prompt::OnDestroy() {
    // Drops every listener on the event, including those added by code other than Start.
    OnSuccessfulInput.RemoveAllListeners();
    OnFailedInput.RemoveAllListeners();
}

void Prompt::ReportFault(std::string_view fault) const {
    // The name is part of the key, so two differently named prompts with the same fault are both
    // logged.
    std::string key = Name() + ": " + std::string(fault);
    // insert returns false in second when the key is already in the set, which ends a repeated
    // report here.
    if (!reportedFaults->insert(key).second) return;
    Log::Error("{0}", key);
}

}  // namespace simmer
