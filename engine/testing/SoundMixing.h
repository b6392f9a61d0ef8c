#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/audio/Microphone.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/testing/TestRun.h"

namespace simmer::testing {

// Each frame's sound, mixed on game time, and the microphone's input.
inline void SoundMixing(Engine& engine) {
    AddInputStep(engine, [] {
        Microphone::Pump(Time::UnscaledDeltaTime());
        AudioMixer::Advance(Time::UnscaledDeltaTime());
    });
}

}  // namespace simmer::testing
