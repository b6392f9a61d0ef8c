#pragma once

#include <memory>
#include <string>

struct SDL_Surface;

namespace simmer {

// Reads pictures from the content folder as 32-bit surfaces with alpha (ARGB8888).
class PictureFile {
public:
    // `contentPath` is relative to the content folder. SVGs are drawn at `width` x `height`
    // pixels when both are given, at their own size otherwise.
    static std::shared_ptr<SDL_Surface> Read(const std::string& contentPath, std::string& error, int width = 0,
                                             int height = 0);
    static bool IsVector(const std::string& contentPath);
    static std::shared_ptr<SDL_Surface> Own(SDL_Surface* surface);
};

}  // namespace simmer
