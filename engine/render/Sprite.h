#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/data/Asset.h"
#include "engine/render/PictureFile.h"

namespace simmer {

// A picture drawn by sprite renderers and UI images, read from a PNG or SVG
// file under the content folder.
class Sprite : public Asset {
public:
    std::string path;  // within the content folder
    // The picture's own size in pixels, known once it has been read (zero before).
    Vec2 pixelSize;

    // Sprites from content files are read at once, at the density the run's display draws
    // at, so that their size is known before the first frame and drawing reads no file.
    void OnCreate() override;

    // Reads the file if it has not been read yet; false (and an error logged once) when it cannot be.
    bool Read();
    // The picture at `scale` times its own size (PictureFile::ReadScaled; a baked picture's
    // pixels left for later), handed over once to whoever makes a texture of it; read again
    // when it has been handed over or is at another scale.
    PictureFile::Picture TakePicture(float scale);
    // The same rasterised, for when its baked pixels turned out not to be trusted (`why`).
    PictureFile::Picture RasterisedPicture(float scale, const std::string& why);

private:
    // Says once why a picture was rasterised although the run reads baked ones.
    void ReportNotBaked(const PictureFile::Picture& picture);

    PictureFile::Picture picture_;  // read, not yet handed over
    float readAt_ = 1;              // the scale `picture_` was asked for
    bool failed_ = false;
    bool notBakedReported_ = false;
};

}  // namespace simmer
