#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/prompts/PromptRating.h"

namespace simmer {

class AudioClip;
class AudioSource;
class SpawnZone;

// Flashes the word for a prompt's rating and plays a poor or good sound. Its
// zones, in hierarchy order: Great and Perfect; Good; Miss, Awful and Bad.
class TextFeedback : public Component {
public:
    static void Describe(TypeBuilder<TextFeedback>& type);

    Ref<AudioSource> sfx;
    std::vector<AudioClip*> clips;  // 0: a poor rating, 1: a good one

    void DisplayTextFeedback(PromptRating rating);
    void PlaySFX(int index);

    void OnCreate() override;

private:
    std::vector<Ref<SpawnZone>> spawnZones;
};

}  // namespace simmer
