#include "engine/render/Sprite.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/render/PictureFile.h"

namespace simmer {

void Sprite::OnCreate() {
    if (!path.empty()) Read();
}

bool Sprite::Read() {
    if (pixels_) return true;
    if (failed_ || path.empty()) return false;
    std::string error;
    pixels_ = PictureFile::Read(path, error);
    if (!pixels_) {
        failed_ = true;
        Log::Error("{0}: /: the picture could not be read: {1}", path, error);
        return false;
    }
    pixelSize = {static_cast<float>(pixels_->w), static_cast<float>(pixels_->h)};
    return true;
}

std::shared_ptr<SDL_Surface> Sprite::TakePixels() {
    if (!Read()) return nullptr;
    return std::move(pixels_);
}

}  // namespace simmer
