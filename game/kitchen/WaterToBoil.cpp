/*
 * Plays two clips one after the other on a single audio source. Start checks the source and both
 * clips, plays the first and schedules PlayBoilSFX, which swaps in the second.
 */
#include "game/kitchen/WaterToBoil.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"

namespace simmer {

void WaterToBoil::Describe(TypeBuilder<WaterToBoil>& type) {
    type.Field("sfx", &WaterToBoil::sfx).Field("waterSFX", &WaterToBoil::waterSFX).Method("PlayBoilSFX", &WaterToBoil::PlayBoilSFX);
}

void WaterToBoil::Start() {
    AudioSource* source = sfx.Get();
    if (!source || waterSFX.size() < 2 || !waterSFX[0] || !waterSFX[1]) {
        Log::Error("{0}: the boil needs an audio source and two clips", Name());
        return;
    }
    source->clip = waterSFX[0];
    source->Play();
    // Frames over kAudioRate is the first clip's length in seconds, so the second begins as the
    // first runs out.
    CallLater(static_cast<float>(waterSFX[0]->Frames()) / kAudioRate, &WaterToBoil::PlayBoilSFX);
}

void WaterToBoil::PlayBoilSFX() {
    AudioSource* source = sfx.Get();
    if (!source || waterSFX.size() < 2) return;
    source->clip = waterSFX[1];
    source->Play();
}

}  // namespace simmer
