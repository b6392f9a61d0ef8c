#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace simmer {

class Painter;

// Draws the loaded scenes into an SDL renderer whose logical size is the
// logical screen: the primary camera's background, the world's sprites, lines
// and particles (by draw order, then hierarchy order; see WorldPass), then
// the draw passes added to it in order (the UI's canvases, then what the
// player lays over them). Textures of sprites and rasterised texts are cached;
// vector sprites and texts are rasterised at the output's own pixel density.
class Renderer2D {
public:
    // Draws over the world with the frame's painter.
    using DrawPass = std::function<void(Painter&)>;

    static constexpr Color kBackground{0.98f, 0.93f, 0.84f, 1};

    // `target`: the surface a software renderer draws on, when it draws on one. Large
    // see-through fills (a fader, a dimmed backdrop) are then blended straight into it:
    // SDL's own blended fill is several times slower.
    Renderer2D(SDL_Renderer* renderer, int logicalWidth, int logicalHeight, SDL_Surface* target = nullptr);
    ~Renderer2D();
    Renderer2D(const Renderer2D&) = delete;
    Renderer2D& operator=(const Renderer2D&) = delete;

    // Folders searched, in order, for DejaVuSans.ttf and DejaVuSans-Bold.ttf.
    void SetFontFolders(std::vector<std::filesystem::path> folders);

    // Passes run after the world, in the order added.
    void AddPass(DrawPass pass);

    void DrawFrame();
    // Once every frame of the game, drawn or not, before it is drawn: makes some of the
    // pictures of scenes being switched to (SceneManager::PrepareScene), within a small part of
    // a frame, and lets go of pictures long undrawn while they hold more than their budget.
    void MakeReady();

    // Output pixels per logical pixel.
    float RasterScale() const;
    // Pixels the sprites' own pictures hold now.
    std::size_t PicturePixels() const;
    // How many times a text has been rasterised so far (each change of text, size or colour costs one).
    std::size_t TextRasterCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace simmer
