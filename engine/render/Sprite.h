#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/data/Asset.h"

struct SDL_Surface;

namespace simmer {

// A picture drawn by sprite renderers and UI images, read from a PNG or SVG
// file under the content folder.
class Sprite : public Asset {
public:
    std::string path;  // within the content folder
    // The picture's own size in pixels, known once it has been read (zero before).
    Vec2 pixelSize;

    // Sprites from content files are read at once, so their size is known before the first frame.
    void OnCreate() override;

    // Reads the file if it has not been read yet; false (and an error logged once) when it cannot be.
    bool Read();
    // The decoded picture, handed over once to whoever makes a texture of it.
    std::shared_ptr<SDL_Surface> TakePixels();

private:
    std::shared_ptr<SDL_Surface> pixels_;
    bool failed_ = false;
};

}  // namespace simmer
