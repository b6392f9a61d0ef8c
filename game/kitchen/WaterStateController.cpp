/*
 * Drives the water's animation and sound from one state number. Both SwitchState overloads lead to
 * the integer one, which passes the number to the animator and then picks the pouring clip, the
 * simmering clip or silence. The sound is restarted only when the chosen clip is not the one
 * already playing.
 */
#include "game/kitchen/WaterStateController.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/TypeBuilder.h"

namespace simmer {
namespace {
using WaterState = WaterStateController::WaterState;
constexpr EnumName<WaterState> kNames[] = {
    {"None", WaterState::None},         {"Pouring", WaterState::Pouring},   {"Still", WaterState::Still},
    {"Simmering", WaterState::Simmering}, {"Pouring1", WaterState::Pouring1}, {"Pouring2", WaterState::Pouring2},
    {"Pouring3", WaterState::Pouring3}, {"Pouring4", WaterState::Pouring4}, {"Pouring5", WaterState::Pouring5},
    {"Pouring6", WaterState::Pouring6},
};
}  // namespace

std::span<const EnumName<WaterState>> EnumNamesOf(WaterState) { return kNames; }
const char* ToString(WaterState state) { return EnumToString(state); }

// The cast selects the integer overload, because the name SwitchState alone is ambiguous.
void WaterStateController::Describe(TypeBuilder<WaterStateController>& type) {
    type.Field("sfx", &WaterStateController::sfx)
        .Method("SwitchState", static_cast<void (WaterStateController::*)(int)>(&WaterStateController::SwitchState));
}

void WaterStateController::OnCreate() {
    animator = GetComponent<Animator>();
    audioSource = GetComponent<AudioSource>();
}

void WaterStateController::SwitchState(WaterState waterState) { SwitchState(static_cast<int>(waterState)); }

void WaterStateController::SwitchState(int state) {
    Animator* machine = animator.Get();
    // Without an animator the sound does not change either, while a missing audio source still
    // lets the animation change.
    if (!machine) return;
    machine->SetInt("State", state);
    AudioSource* source = audioSource.Get();
    if (!source) return;
    // Everything numbered from Pouring1 up counts as pouring, so a new state placed above it would
    // get the pouring sound.
    if (state == static_cast<int>(WaterState::Pouring) || state >= static_cast<int>(WaterState::Pouring1)) {
        source->loop = false;
        source->clip = sfx.PouringSfx;
    } else if (state == static_cast<int>(WaterState::Simmering)) {
        source->loop = true;
        source->clip = sfx.SimmeringSfx;
    } else {
        // The empty clip also keeps the check at the end from starting playback again.
        source->clip = nullptr;
        source->Stop();
    }
    // Already playing its clip (a pour stepping up a level): the one sound goes on. Another
    // clip (a pour turning into a simmer) starts from its beginning.
    if (source->clip && (!source->IsPlaying() || source->LastPlayed() != source->clip)) source->Play();
}

}  // namespace simmer
