#include "engine/audio/AudioClip.h"

#include "engine/data/TypeBuilder.h"

namespace simmer {

void AudioClip::Describe(TypeBuilder<AudioClip>& type) { type.Field("length", &AudioClip::length); }

}  // namespace simmer
