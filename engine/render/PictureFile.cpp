#include "engine/render/PictureFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/data/AssetDatabase.h"

namespace simmer {

std::shared_ptr<SDL_Surface> PictureFile::Own(SDL_Surface* surface) {
    return std::shared_ptr<SDL_Surface>(surface, [](SDL_Surface* s) { SDL_FreeSurface(s); });
}

bool PictureFile::IsVector(const std::string& contentPath) {
    return contentPath.size() >= 4 && SDL_strcasecmp(contentPath.c_str() + contentPath.size() - 4, ".svg") == 0;
}

std::shared_ptr<SDL_Surface> PictureFile::Read(const std::string& contentPath, std::string& error, int width,
                                               int height) {
    const std::string file = (AssetDatabase::ContentRoot() / contentPath).string();
    if (!AssetDatabase::IsInsideContent(file)) {
        error = "the file lies outside the content folder";
        return nullptr;
    }
    SDL_Surface* decoded = nullptr;
    if (IsVector(contentPath) && width > 0 && height > 0) {
        if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb")) {
            decoded = IMG_LoadSizedSVG_RW(rw, width, height);
            SDL_RWclose(rw);
        }
    } else {
        decoded = IMG_Load(file.c_str());
    }
    if (!decoded) {
        error = SDL_GetError();
        return nullptr;
    }
    // One pixel layout everywhere, the one the software renderer blends fastest.
    SDL_Surface* rgba = decoded->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? decoded
                            : SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    if (rgba != decoded) SDL_FreeSurface(decoded);
    if (!rgba) {
        error = SDL_GetError();
        return nullptr;
    }
    return Own(rgba);
}

}  // namespace simmer
