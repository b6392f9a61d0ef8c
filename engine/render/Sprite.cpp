/*
 * Reads a sprite's picture when first needed and hands it over once to the caller that makes a
 * texture of it. Read loads it at the display's density and fixes pixelSize; TakePicture gives
 * that first reading away when the scale matches and otherwise reads the file again. The flags
 * keep one failure or fallback from being logged on later calls.
 */
#include "engine/render/Sprite.h"

#include <utility>

#include "engine/core/Log.h"

namespace simmer {

void Sprite::OnCreate() {
    if (!path.empty()) Read();
}

bool Sprite::Read() {
    if (failed_ || path.empty()) return false;
    // pixelSize outlives picture_: once TakePicture has moved the picture out, a positive width
    // still marks the file as read.
    if (pixelSize.x > 0 || picture_.pixels) return true;
    std::string error;
    readAt_ = PictureFile::Density();
    picture_ = PictureFile::ReadScaled(path, readAt_, error, PictureFile::Pixels::Later);
    if (!picture_.pixels && !picture_.baked) {
        failed_ = true;
        Log::Error("{0}: /: the picture could not be read: {1}", path, error);
        return false;
    }
    ReportNotBaked(picture_);
    pixelSize = {static_cast<float>(picture_.ownWidth), static_cast<float>(picture_.ownHeight)};
    return true;
}

PictureFile::Picture Sprite::TakePicture(float scale) {
    if (!Read()) return {};
    // The scales must match exactly: a picture read at 2 is dropped when 1.5 is asked for. The
    // exchange empties picture_, so a second call at 2 reads again.
    if ((picture_.pixels || picture_.baked) && readAt_ == scale) return std::exchange(picture_, {});
    picture_ = {};
    std::string error;
    PictureFile::Picture picture = PictureFile::ReadScaled(path, scale, error, PictureFile::Pixels::Later);
    ReportNotBaked(picture);
    return picture;
}

PictureFile::Picture Sprite::RasterisedPicture(float scale, const std::string& why) {
    Log::Warning("{0}: /: rasterised, not read from the baked pictures: its baked file cannot be trusted: {1}", path,
                 why);
    notBakedReported_ = true;
    std::string error;
    return PictureFile::ReadScaled(path, scale, error, PictureFile::Pixels::Rasterised);
}

void Sprite::ReportNotBaked(const PictureFile::Picture& picture) {
    if (picture.notBaked.empty() || notBakedReported_) return;
    notBakedReported_ = true;
    if (picture.bakeCorrupt) {
        Log::Warning("{0}: /: rasterised at load, not read from the baked pictures: {1}", path, picture.notBaked);
    } else {
        Log::Info("{0}: /: rasterised at load, not read from the baked pictures: {1}", path, picture.notBaked);
    }
}

}  // namespace simmer
