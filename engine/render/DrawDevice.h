#pragma once

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/PixelMath.h"

namespace simmer {

inline constexpr float kPi = 3.14159265358979323846f;

inline Uint8 Channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
inline SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// The SDL renderer a frame is drawn with and the few primitives every pass
// draws through. Coordinates are logical units, y downwards as SDL has them,
// unless a name says otherwise.
struct DrawDevice {
    DrawDevice(SDL_Renderer* r, int w, int h, SDL_Surface* t)
        : renderer(r), surface(t), width(static_cast<float>(w)), height(static_cast<float>(h)) {}

    SDL_Renderer* renderer;
    SDL_Surface* surface;  // the software renderer's own, or null
    float width;
    float height;
    float scale = 1;  // output pixels per logical unit
    long frame = 0;
    std::vector<SDL_Vertex> vertices;  // scratch for geometry

    // Logical y-up rectangle to SDL's y-down one.
    SDL_FRect ToScreen(const Rect& r) const { return {r.x, height - r.y - r.height, r.width, r.height}; }
    // Output pixels across a length of logical units.
    int Pixels(float logical) const;
    // A rectangle on whole output pixels. The software renderer truncates to whole pixels, so
    // a width of 539.9999 would be stretched to 539 through a scratch picture every frame.
    SDL_FRect Snap(const SDL_FRect& r) const;

    void FillRect(const SDL_FRect& r, Color c);
    void Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target, Color c, double angle = 0,
              SDL_RendererFlip flip = SDL_FLIP_NONE, bool opaque = false);
    // A pie of the rectangle from twelve o'clock clockwise over `fill` of the turn,
    // the texture (if any) mapped onto the whole rectangle.
    void FillRadial(SDL_Texture* texture, const SDL_FRect& r, float fill, Color c);

    // Triangles gathered with the Add calls, drawn in one go.
    void AddVertex(float x, float y, SDL_Color c, float u = 0, float v = 0) { vertices.push_back({{x, y}, c, {u, v}}); }
    void AddQuad(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_FPoint d, SDL_Color color);
    void AddDisc(float cx, float cy, float radius, SDL_Color color, int segments = 24);
    void Geometry(SDL_Texture* texture);

    // The blended fill done by hand on the software renderer's own surface (SoftwareBlend.cpp).
    void BlendIntoTarget(const SDL_FRect& r, SDL_Color c);
};

inline void Destroy(SDL_Texture*& texture) {
    if (texture) SDL_DestroyTexture(texture);
    texture = nullptr;
}

}  // namespace simmer
