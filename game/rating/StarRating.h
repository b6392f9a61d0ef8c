#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace simmer {

class AudioSource;
class Image;
class Sprite;

// One star of the result screen: dim until switched on.
class StarRating : public Component {
public:
    static void Describe(TypeBuilder<StarRating>& type);

    Sprite* dim = nullptr;
    Sprite* highlight = nullptr;
    // Seconds after lighting up that the star's own sound (an audio source beside it, if any)
    // plays, so that the stars of a rating chime one after another.
    float chimeDelay = 0;

    void SwitchOn(bool turnOnHighlight);
    void Chime();
    bool IsLit() const;

    void OnCreate() override;

private:
    Ref<Image> image;
    Ref<AudioSource> chime;
};

}  // namespace simmer
