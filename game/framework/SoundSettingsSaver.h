#pragma once

#include <string>

#include "game/framework/Saver.h"

namespace simmer {

// Keeps the player's sound settings: the volume in percent ("SoundVolume" and the identifier,
// in the integer table) and the mute ("SoundMuted" and the identifier, a flag).
class SoundSettingsSaver : public Saver {
public:
    static void Describe(TypeBuilder<SoundSettingsSaver>& type);

    void Save() override;
    void Load() override;

protected:
    // The identifier: each setting's key is its own word and it.
    std::string SetKey() override;
};

}  // namespace simmer
