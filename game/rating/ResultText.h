#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace simmer {

class Image;
class Sprite;

// The rating word of the result screen: one picture per star rating.
class ResultText : public Component {
public:
    static void Describe(TypeBuilder<ResultText>& type);

    std::vector<Sprite*> resultTexts;  // [0] one star, [1] two, [2] three

    void DisplayTextRating(int rating);

    void OnCreate() override;

private:
    Ref<Image> image;
};

}  // namespace simmer
