#include "game/rating/StarRating.h"

#include "engine/data/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace simmer {

void StarRating::Describe(TypeBuilder<StarRating>& type) {
    type.Field("dim", &StarRating::dim).Field("highlight", &StarRating::highlight).Method("SwitchOn", &StarRating::SwitchOn);
}

void StarRating::OnCreate() {
    image = GetComponent<Image>();
    SwitchOn(false);
}

void StarRating::SwitchOn(bool turnOnHighlight) {
    if (Image* i = image.Get()) i->sprite = turnOnHighlight ? highlight : dim;
}

bool StarRating::IsLit() const {
    Image* i = image.Get();
    return i && highlight && i->sprite == highlight;
}

}  // namespace simmer
