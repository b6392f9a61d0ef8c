#pragma once

#include "engine/core/Math.h"
#include "engine/data/Asset.h"

namespace simmer {

// A picture drawn by sprite renderers and UI images.
class Sprite : public Asset {
public:
    std::string path;  // within the content folder
    // The picture's own size in pixels, known once it has been read (zero before).
    Vec2 pixelSize;
};

}  // namespace simmer
