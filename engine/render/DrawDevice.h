#pragma once

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/PixelMath.h"

namespace simmer {

inline constexpr float kPi = 3.14159265358979323846f;

inline Uint8 Channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
inline SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

inline void Destroy(SDL_Texture*& texture) {
    if (texture) SDL_DestroyTexture(texture);
    texture = nullptr;
}

// Pixels to draw (ARGB8888): copied by hand into a software target, and
// through a texture, made when first needed, everywhere else.
struct Picture {
    std::shared_ptr<SDL_Surface> pixels;
    SDL_Texture* texture = nullptr;
    bool opaque = false;  // no see-through pixel: drawn without blending when not faded

    Picture() = default;
    Picture(std::shared_ptr<SDL_Surface> p, bool isOpaque) : pixels(std::move(p)), opaque(isOpaque) {}
    ~Picture() { Destroy(texture); }
    Picture(Picture&& other) noexcept
        : pixels(std::move(other.pixels)), texture(std::exchange(other.texture, nullptr)), opaque(other.opaque) {}
    Picture& operator=(Picture&& other) noexcept {
        std::swap(pixels, other.pixels);
        std::swap(texture, other.texture);
        std::swap(opaque, other.opaque);
        return *this;
    }

    int Width() const { return pixels ? pixels->w : 0; }
    int Height() const { return pixels ? pixels->h : 0; }
    SDL_Rect Whole() const { return {0, 0, Width(), Height()}; }
};

// Whether every pixel of an ARGB8888 picture is opaque.
bool IsOpaque(SDL_Surface& surface);

// The SDL renderer a frame is drawn with and the few primitives every pass
// draws through. Coordinates are logical units, y downwards as SDL has them,
// unless a name says otherwise.
//
// On a software target of the logical size, pictures drawn at their own size are
// blended, tinted and copied into it by hand (SoftwareBlend.cpp), pixel for pixel
// as SDL would, several times faster; the frame's clear waits for the first
// drawing and is left out when that covers the whole screen.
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

    // Works out for the frame whether pictures can be copied by hand.
    void BeginFrame();
    bool DrawsByHand() const { return byHand_; }
    // The whole target is cleared to `c` before anything else is drawn.
    void Clear(SDL_Color c);
    void EndFrame();

    // Logical y-up rectangle to SDL's y-down one.
    SDL_FRect ToScreen(const Rect& r) const { return {r.x, height - r.y - r.height, r.width, r.height}; }
    // Output pixels across a length of logical units.
    int Pixels(float logical) const;
    // A rectangle on whole output pixels. The software renderer truncates to whole pixels, so
    // a width of 539.9999 would be stretched to 539 through a scratch picture every frame.
    SDL_FRect Snap(const SDL_FRect& r) const;
    // The output pixels SDL draws a copy over `r` into.
    SDL_Rect OutputRect(const SDL_FRect& r) const;

    // Turns are SDL's: degrees clockwise about `pivot`, a point on the screen (the
    // middle of the rectangle when there is none).
    void FillRect(const SDL_FRect& r, Color c, double angle = 0, const SDL_FPoint* pivot = nullptr);
    // Snapped to whole pixels unless turned or flipped.
    void Copy(Picture& picture, const SDL_Rect* source, const SDL_FRect& target, Color c, double angle = 0,
              SDL_RendererFlip flip = SDL_FLIP_NONE, const SDL_FPoint* pivot = nullptr);
    // A copy over `target` as given: `blend` off, the picture's pixels replace the target's.
    void Put(Picture& picture, const SDL_Rect* source, const SDL_FRect& target, SDL_Color tint, bool blend);
    // A pie of the rectangle from twelve o'clock clockwise over `fill` of the turn,
    // the picture (if any) mapped onto the whole rectangle.
    void FillRadial(Picture* picture, const SDL_FRect& r, float fill, Color c, double angle = 0,
                    const SDL_FPoint* pivot = nullptr);

    // Triangles gathered with the Add calls, drawn in one go.
    void AddVertex(float x, float y, SDL_Color c, float u = 0, float v = 0) { vertices.push_back({{x, y}, c, {u, v}}); }
    void AddQuad(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_FPoint d, SDL_Color color);
    void AddDisc(float cx, float cy, float radius, SDL_Color color, int segments = 24);
    void Geometry(SDL_Texture* texture);
    // Turns the vertices gathered since `from` about `pivot` (see FillRect).
    void TurnVertices(std::size_t from, double angle, SDL_FPoint pivot);

    // The picture's texture, made on first use; null when it cannot be made.
    SDL_Texture* TextureOf(Picture& picture);

private:
    // Before anything is drawn: the clear still owed, unless `covered` is the whole target.
    void Ready(const SDL_Rect* covered = nullptr);
    // SoftwareBlend.cpp: the blended fill, and same-size copies, done by hand on the software target.
    void BlendIntoTarget(const SDL_FRect& r, SDL_Color c);
    bool CopyIntoTarget(const Picture& picture, const SDL_Rect& source, const SDL_FRect& target, SDL_Color tint,
                        bool blend);

    bool byHand_ = false;
    bool clearOwed_ = false;
    SDL_Color clear_{0, 0, 0, 255};
};

}  // namespace simmer
