/*
 * Shows a star by swapping one image between two sprites, and reads the lit state back from that
 * sprite instead of keeping a flag.
 */
#include "game/rating/StarRating.h"

#include "engine/audio/AudioSource.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace simmer {

void StarRating::Describe(TypeBuilder<StarRating>& type) {
    type.Field("dim", &StarRating::dim)
        .Field("highlight", &StarRating::highlight)
        .Field("chimeDelay", &StarRating::chimeDelay)
        .Method("SwitchOn", &StarRating::SwitchOn);
}

void StarRating::OnCreate() {
    image = GetComponent<Image>();
    chime = GetComponent<AudioSource>();
    // The image has to be fetched first, or this call would change nothing.
    SwitchOn(false);
}

void StarRating::SwitchOn(bool turnOnHighlight) {
    if (Image* i = image.Get()) i->sprite = turnOnHighlight ? highlight : dim;
    if (turnOnHighlight && chime) CallLater(chimeDelay, &StarRating::Chime);
}

void StarRating::Chime() {
    if (AudioSource* source = chime.Get()) source->Play();
}

bool StarRating::IsLit() const {
    Image* i = image.Get();
    // The highlight check keeps a star without that sprite from counting as lit when its image has
    // none either.
    return i && highlight && i->sprite == highlight;
}

}  // namespace simmer
