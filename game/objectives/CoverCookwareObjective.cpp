/*
 * Brings out the lid, waits for it to cover the cookware, and closes with a time-skip picture.
 * InitializeObjective subscribes LidCovered to the lid, and FinalizeObjective takes that listener
 * off again. Success is read from the lid itself, not remembered from the event.
 */
#include "game/objectives/CoverCookwareObjective.h"

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "game/framework/SingletonManager.h"
#include "game/hud/Timeskip.h"
#include "game/kitchen/LidHandler.h"

namespace simmer {

void CoverCookwareObjective::Describe(TypeBuilder<CoverCookwareObjective>& type) {
    type.Base<Objective>()
        .Field("lid", &CoverCookwareObjective::lid)
        .Field("timeskipSprite", &CoverCookwareObjective::timeskipSprite)
        .Faults(&CoverCookwareObjective::AuthoredFaults, FaultReport::ByTheClass);
}

std::vector<std::string> CoverCookwareObjective::AuthoredFaults() const {
    if (lid) return {};
    return {"Assign lid variable."};
}

void CoverCookwareObjective::OnCreate() {
    // AuthoredFaults is registered as reported by the class, and this is where the class does so.
    if (!lid) Log::Error("Assign lid variable.");
}

void CoverCookwareObjective::InitializeObjective() {
    LidHandler* handler = lid.Get();
    if (!handler) {
        // No lid to put on: the player may move on at once, and the objective fails.
        GoToNextObjective(false);
        return;
    }
    handler->Owner().SetActive(true);
    handler->OnCoverCookware.AddListener(this, &CoverCookwareObjective::LidCovered);
}

// Covering only lets the player move on; it does not end the objective by itself.
void CoverCookwareObjective::LidCovered() { GoToNextObjective(false); }

bool CoverCookwareObjective::SuccessConditionMet() {
    const LidHandler* handler = lid.Get();
    // Judged by the lid's state when asked, so a lid no longer covering the cookware does not
    // count.
    return handler && handler->IsCoveringCookware;
}

void CoverCookwareObjective::FinalizeObjective() {
    if (LidHandler* handler = lid.Get()) handler->OnCoverCookware.RemoveListener(this, &CoverCookwareObjective::LidCovered);
    // The picture does not depend on success: a failed objective shows it too, and leaving the
    // sprite empty skips it.
    if (!timeskipSprite) return;
    if (Timeskip* timeskip = SingletonManager::GetInstance<Timeskip>()) {
        timeskip->Show(timeskipSprite);
    } else {
        Log::Warning("{0}: No time skip in the scene to show its picture", Name());
    }
}

}  // namespace simmer
