/*
 * Turns a prompt rating into a word on screen and a sound. OnCreate collects the spawn zones below
 * this object, and DisplayTextFeedback relies on their order when it picks one by index and lets
 * it spawn its prompt.
 */
#include "game/prompts/TextFeedback.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "game/prompts/SpawnZone.h"

namespace simmer {

void TextFeedback::Describe(TypeBuilder<TextFeedback>& type) {
    type.Field("sfx", &TextFeedback::sfx)
        .Field("clips", &TextFeedback::clips)
        .Method("DisplayTextFeedback", &TextFeedback::DisplayTextFeedback)
        .Method("PlaySFX", &TextFeedback::PlaySFX);
}

void TextFeedback::OnCreate() {
    for (SpawnZone* zone : GetComponentsInChildren<SpawnZone>(true)) spawnZones.emplace_back(zone);
    // Only reported: the zones that exist keep working, and a rating whose zone is absent still
    // plays its sound.
    if (spawnZones.size() < 3) Log::Error("{0}: Three spawn zones are needed below the feedback", Name());
}

// Ratings share three zones but only two sounds: Good spawns from zone 1 yet plays the same clip 1
// as Great and Perfect, while the three poor ratings use zone 2 and clip 0. A value outside the
// listed ratings shows and plays nothing.
void TextFeedback::DisplayTextFeedback(PromptRating rating) {
    std::size_t zone = 0;
    int sound = 0;
    switch (rating) {
        case PromptRating::Great:
        case PromptRating::Perfect:
            zone = 0;
            sound = 1;
            break;
        case PromptRating::Good:
            zone = 1;
            sound = 1;
            break;
        case PromptRating::Miss:
        case PromptRating::Awful:
        case PromptRating::Bad:
            zone = 2;
            sound = 0;
            break;
        default: return;
    }
    if (zone < spawnZones.size()) {
        if (SpawnZone* z = spawnZones[zone].Get()) z->Spawn();
    }
    PlaySFX(sound);
}

void TextFeedback::PlaySFX(int index) {
    // A short clip list or no source plays nothing rather than reading past the list.
    if (index < 0 || static_cast<std::size_t>(index) >= clips.size() || !sfx) return;
    sfx->clip = clips[static_cast<std::size_t>(index)];
    sfx->Play();
}

}  // namespace simmer
