#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace simmer {

class Image;
class Sprite;

// One star of the result screen: dim until switched on.
class StarRating : public Component {
public:
    static void Describe(TypeBuilder<StarRating>& type);

    Sprite* dim = nullptr;
    Sprite* highlight = nullptr;

    void SwitchOn(bool turnOnHighlight);
    bool IsLit() const;

    void OnCreate() override;

private:
    Ref<Image> image;
};

}  // namespace simmer
