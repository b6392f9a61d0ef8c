/*
 * Lets a dragged lid cover the cookware it is dropped on. Trigger contacts keep track of which
 * cookware the lid touches, and the Draggable's drop event runs CoverCookware, which uses that
 * record to decide whether anything is covered. Leaving the same cookware clears the record and,
 * if the lid was covering it, announces that it came off.
 */
#include "game/kitchen/LidHandler.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/kitchen/Cookware.h"
#include "game/kitchen/Draggable.h"

namespace simmer {

void LidHandler::Describe(TypeBuilder<LidHandler>& type) {
    type.Field("lidOnSfx", &LidHandler::lidOnSfx)
        .Field("lidOffSfx", &LidHandler::lidOffSfx)
        .Field("OnCoverCookware", &LidHandler::OnCoverCookware)
        .Field("OnTakeOffCookware", &LidHandler::OnTakeOffCookware)
        .Faults(&LidHandler::AuthoredFaults);
}

// Looks the components up afresh instead of using the stored references, so the check does not
// depend on OnCreate having run.
std::vector<std::string> LidHandler::AuthoredFaults() const {
    std::vector<std::string> faults;
    if (!GetComponent<Draggable>()) faults.emplace_back("No Draggable: the lid cannot be moved");
    if (!GetComponent<BoxCollider2D>()) faults.emplace_back("No BoxCollider2D: the lid never touches the cookware");
    return faults;
}

void LidHandler::OnCreate() {
    rectTransform = GetComponent<UiRect>();
    boxCollider = GetComponent<BoxCollider2D>();
    audioSource = GetComponent<AudioSource>();
    draggable = GetComponent<Draggable>();
}

void LidHandler::Start() {
}

void LidHandler::SetTakesPresses(bool value) {
    if (auto* image = GetComponent<Image>()) image->pointerTarget = value;
}

// Needs the Draggable that OnCreate stored. OnDisable removes the same listener, so turning the
// lid off and on again does not make one drop call CoverCookware twice.
void LidHandler::OnEnable() {
    SetTakesPresses(true);
    if (Draggable* d = draggable.Get()) d->OnDropItem.AddListener(this, &LidHandler::CoverCookware);
}

void LidHandler::OnDisable() {
    if (Draggable* d = draggable.Get()) d->OnDropItem.RemoveListener(this, &LidHandler::CoverCookware);
}

void LidHandler::OnTriggerEnter(Collider2D& other) {
    // Touching something else on the way (the stove, an ingredient) does not
    // make the lid forget the cookware it is over.
    if (auto* touched = other.GetComponent<Cookware>()) cookware = touched;
    Log::Info("Lid - Covering cookware");
}

void LidHandler::OnTriggerExit(Collider2D& other) {
    Cookware* current = cookware.Get();
    // Only leaving the cookware itself lifts the lid; a lid carried off it
    // without covering it forgets it, so a later drop on the counter covers nothing.
    if (!current || other.GetComponent<Cookware>() != current) return;
    cookware = nullptr;
    if (!IsCoveringCookware) return;
    // The record and the flag are cleared before the event, so listeners already see the lid as
    // not covering.
    IsCoveringCookware = false;
    OnTakeOffCookware.Invoke();
    if (AudioSource* audio = audioSource.Get()) audio->PlayOnce(lidOnSfx);
    Log::Info("Lid - off");
}

void LidHandler::CoverCookware(Draggable*) {
    Cookware* target = cookware.Get();
    IsCoveringCookware = target != nullptr;
    if (!IsCoveringCookware) return;
    // Raised before the lid is moved to its place, so listeners still find it where it was
    // dropped.
    OnCoverCookware.Invoke();
    // From here the lid's image is no longer a pointer target; within this class only OnEnable
    // makes it one again.
    SetTakesPresses(false);
    if (AudioSource* audio = audioSource.Get()) audio->PlayOnce(lidOffSfx);
    if (UiRect* place = target->LidPosition()) {
        GetTransform().SetPosition(place->GetTransform().Position());
    } else if (!reportedNoLidPosition) {
        // Remembered so that a missing position is logged once per lid, not on every drop.
        reportedNoLidPosition = true;
        Log::Error("{0}: {1} has no lidPosition; the lid covers it where it was let go", Name(), target->Name());
    }
}

}  // namespace simmer
