/*
 * Registers the pouring and simmering clips by name, so that they can be set as data.
 */
#include "game/kitchen/WaterSfx.h"

#include "engine/audio/AudioClip.h"
#include "engine/data/TypeBuilder.h"

namespace simmer {

void WaterSfx::Describe(TypeBuilder<WaterSfx>& type) {
    type.Field("PouringSfx", &WaterSfx::PouringSfx).Field("SimmeringSfx", &WaterSfx::SimmeringSfx);
}

}  // namespace simmer
