/*
 * Moves the mixer's volume and mute to and from the save data, on the events the base class
 * subscribes to.
 */
#include "game/framework/SoundSettingsSaver.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/data/TypeBuilder.h"
#include "game/framework/SaveData.h"

namespace simmer {

void SoundSettingsSaver::Describe(TypeBuilder<SoundSettingsSaver>& type) { type.Base<Saver>(); }

std::string SoundSettingsSaver::SetKey() { return uniqueIdentifier; }

void SoundSettingsSaver::Save() {
    if (!saveData) return;
    // Rounded, not cut off: 0.756 is stored as 76.
    saveData->Save("SoundVolume" + key, static_cast<int>(std::lround(AudioMixer::Volume() * 100)));
    saveData->Save("SoundMuted" + key, AudioMixer::Muted());
}

void SoundSettingsSaver::Load() {
    if (!saveData) return;
    int percent = 0;
    // A missing key leaves the mixer as it is; a stored 250 is clamped to 100 and sets 1.0.
    if (saveData->Load("SoundVolume" + key, percent)) AudioMixer::SetVolume(static_cast<float>(std::clamp(percent, 0, 100)) / 100);
    bool muted = false;
    if (saveData->Load("SoundMuted" + key, muted)) AudioMixer::SetMuted(muted);
}

}  // namespace simmer
