/*
 * Turns draw calls in logical units with y upwards into calls on the DrawDevice, whose screen has
 * y downwards. Sprites go through TextureCache twice: PictureOf finds the sprite's entry, then At
 * gives a picture suited to the output pixels it will cover. DrawPicture draws one piece, whole or
 * cut; DrawSliced draws the nine pieces that SlicePicture lays out. Text and particles are passed
 * on to TextCache and WorldPass.
 */
#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawDevice.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldPass.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"

namespace simmer {

float Painter::Width() const { return device_.width; }

float Painter::Height() const { return device_.height; }

void Painter::FillRect(const Rect& rect, Color color) { device_.FillRect(device_.ToScreen(rect), color); }

void Painter::DrawParticles(const ParticleEffect& effect, Color tint) {
    WorldPass::DrawParticles(device_, textures_, effect, nullptr, tint);
}

namespace {
// A turn as SDL has it: degrees clockwise about a point of its y-down screen.
struct ScreenTurn {
    double angle = 0;
    SDL_FPoint pivot{};
    const SDL_FPoint* Pivot() const { return angle != 0 ? &pivot : nullptr; }
};
// Both the sense of the turn and the pivot's height flip with the y axis: 30 degrees anticlockwise
// about (100, 50) on a screen 720 high becomes -30 about (100, 670).
ScreenTurn ScreenTurnOf(const DrawDevice& device, Turn turn) {
    return {-static_cast<double>(turn.degrees), {turn.pivot.x, device.height - turn.pivot.y}};
}
}  // namespace

void Painter::DrawPicture(Sprite* sprite, Rect rect, Color color, PictureCut cut, bool keepProportions, Turn turn) {
    TextureCache::Entry* entry = nullptr;
    if (sprite) {
        entry = textures_.PictureOf(sprite);
        // A sprite whose picture cannot be had draws nothing. Just a null sprite means a filled
        // rectangle.
        if (!entry) return;
        // The sprite's own size is known once its picture has been read.
        const Vec2 own = sprite->pixelSize;
        // The smaller of the two ratios fits the whole picture, centred in the rest: 100x50 in a
        // 200x200 rectangle gives a fit of 2, so 200x100 with 50 left free above and below. A zero
        // size on either side skips this, which also keeps the division off zero.
        if (keepProportions && own.x > 0 && own.y > 0 && rect.width > 0 && rect.height > 0) {
            const float fit = std::min(rect.width / own.x, rect.height / own.y);
            const Vec2 size = own * fit;
            rect = {rect.x + (rect.width - size.x) / 2, rect.y + (rect.height - size.y) / 2, size.x, size.y};
        }
    }
    SDL_FRect target = device_.ToScreen(rect);
    const ScreenTurn turned = ScreenTurnOf(device_, turn);
    Picture* picture = nullptr;
    if (entry) {
        // The picture at the size it is drawn: on whole pixels as a plain copy is snapped to, or as SDL turns it.
        const SDL_FRect whole = device_.Snap(target);
        if (whole.w <= 0 || whole.h <= 0) return;
        // Just the width and height of this are used. A turned picture does not lie on whole
        // pixels, so its size comes from the unsnapped target and is at least one pixel each way.
        const SDL_Rect pixels = turned.angle != 0 ? SDL_Rect{0, 0, std::max(device_.Pixels(target.w), 1),
                                                             std::max(device_.Pixels(target.h), 1)}
                                                  : device_.OutputRect(whole);
        picture = textures_.At(*sprite, *entry, pixels.w, pixels.h).picture;
    }
    if (cut.kind == PictureCut::Kind::Whole) {
        if (picture)
            device_.Copy(*picture, nullptr, target, color, turned.angle, SDL_FLIP_NONE, turned.Pivot());
        else
            device_.FillRect(target, color, turned.angle, turned.Pivot());
        return;
    }
    // A cut shrinks the target and the source by the same share, so the picture is uncovered
    // rather than squeezed. The pivot comes from the turn and not from the target, so a cut piece
    // still turns about the same point.
    const float fill = math::ClampUnit(cut.share);
    if (fill <= 0) return;
    if (cut.kind == PictureCut::Kind::Radial) {
        device_.FillRadial(picture, target, fill, color, turned.angle, turned.Pivot());
        return;
    }
    const int texW = picture ? picture->Width() : 0;
    const int texH = picture ? picture->Height() : 0;
    SDL_Rect source{0, 0, texW, texH};
    if (cut.kind == PictureCut::Kind::FromLeft) {
        // With a share of 0.25, a target 200 wide becomes 50 and a 64 pixel texture gives its
        // first 16 columns.
        target.w *= fill;
        source.w = static_cast<int>(std::lround(texW * fill));
    } else {
        // From the bottom: SDL's rows run downwards.
        const float share = target.h * (1 - fill);
        // With a share of 0.3, a target 100 high moves down by 70 and keeps 30. A texture of 64
        // rows gives its last 19, starting at row 45.
        target.y += share;
        target.h -= share;
        const int rows = static_cast<int>(std::lround(texH * fill));
        source.y = texH - rows;
        source.h = rows;
    }
    if (picture) {
        // A very small share can round to no texture pixels at all, and then nothing is drawn.
        if (source.w > 0 && source.h > 0)
            device_.Copy(*picture, &source, target, color, turned.angle, SDL_FLIP_NONE, turned.Pivot());
    } else {
        device_.FillRect(target, color, turned.angle, turned.Pivot());
    }
}

std::array<PictureSlice, 9> SlicePicture(const Rect& target, Vec2 pictureSize, SliceInsets insets) {
    std::array<PictureSlice, 9> slices{};
    if (pictureSize.x <= 0 || pictureSize.y <= 0) return slices;
    auto clampInset = [](float v, float limit) { return std::clamp(v, 0.0f, limit); };
    // Insets reach at most across the whole picture between them.
    insets.left = clampInset(insets.left, pictureSize.x);
    // The left and bottom insets are served first. On a picture 100 wide, 70 and 50 become 70 and
    // 30. The limit cannot fall below zero, which std::clamp needs.
    insets.right = clampInset(insets.right, pictureSize.x - insets.left);
    insets.bottom = clampInset(insets.bottom, pictureSize.y);
    insets.top = clampInset(insets.top, pictureSize.y - insets.bottom);
    const float width = std::max(target.width, 0.0f);
    const float height = std::max(target.height, 0.0f);
    // Drawn insets, shrunk alike where the target cannot hold both.
    const float across = insets.left + insets.right;
    const float up = insets.bottom + insets.top;
    // Insets of 40 and 40 on a target 60 wide give 0.75, so both corners are drawn 30 wide and the
    // middle column has no width.
    const float fitAcross = across > width && across > 0 ? width / across : 1;
    const float fitUp = up > height && up > 0 ? height / up : 1;
    const float columns[4] = {target.x, target.x + insets.left * fitAcross,
                              target.x + width - insets.right * fitAcross, target.x + width};
    const float rows[4] = {target.y, target.y + insets.bottom * fitUp, target.y + height - insets.top * fitUp,
                           target.y + height};
    // The shares use the unshrunk insets: a shrunk corner still shows its whole part of the
    // picture, drawn smaller.
    const float us[4] = {0, insets.left / pictureSize.x, 1 - insets.right / pictureSize.x, 1};
    const float vs[4] = {0, insets.bottom / pictureSize.y, 1 - insets.top / pictureSize.y, 1};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            PictureSlice& slice = slices[row * 3 + column];
            slice.target = {columns[column], rows[row], columns[column + 1] - columns[column],
                            rows[row + 1] - rows[row]};
            slice.source = {us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]};
        }
    }
    return slices;
}

void Painter::DrawSliced(Sprite* sprite, const Rect& rect, Color color, SliceInsets insets, Turn turn) {
    const ScreenTurn turned = ScreenTurnOf(device_, turn);
    if (!sprite) {
        device_.FillRect(device_.ToScreen(rect), color, turned.angle, turned.Pivot());
        return;
    }
    TextureCache::Entry* entry = textures_.PictureOf(sprite);
    if (!entry) return;
    Picture& picture = entry->picture;
    const int texW = picture.Width();
    const int texH = picture.Height();
    if (texW <= 0 || texH <= 0) return;
    // Insets are in the sprite's own pixels while the texture may have another size. The texture's
    // size stands in just when the sprite's is not known.
    const Vec2 own = sprite->pixelSize.x > 0 && sprite->pixelSize.y > 0
                         ? sprite->pixelSize
                         : Vec2{static_cast<float>(texW), static_cast<float>(texH)};
    for (const PictureSlice& slice : SlicePicture(rect, own, insets)) {
        // Drops middle pieces squeezed to nothing, and the all-zero slices SlicePicture returns
        // for an empty picture.
        if (slice.target.width <= 0 || slice.target.height <= 0) continue;
        // Shares of the picture to the texture's pixels; SDL's rows run downwards.
        const int x0 = static_cast<int>(std::lround(slice.source.x * texW));
        const int x1 = static_cast<int>(std::lround((slice.source.x + slice.source.width) * texW));
        const int y0 = static_cast<int>(std::lround((1 - slice.source.y - slice.source.height) * texH));
        const int y1 = static_cast<int>(std::lround((1 - slice.source.y) * texH));
        if (x1 <= x0 || y1 <= y0) continue;
        const SDL_Rect source{x0, y0, x1 - x0, y1 - y0};
        const SDL_FRect target = device_.ToScreen(slice.target);
        const SDL_FRect snapped = device_.Snap(target);
        if (snapped.w <= 0 || snapped.h <= 0) continue;
        // Each piece at the size it is drawn.
        const SDL_Rect pixels = device_.OutputRect(snapped);
        // The result may be another picture than the one passed in, so the copy must use the
        // piece's own source and not the one worked out above.
        const TextureCache::Piece piece = textures_.At(picture, &source, pixels.w, pixels.h);
        // Turned, every piece turns about the one point, so they stay together.
        device_.Copy(*piece.picture, &piece.source, target, color, turned.angle, SDL_FLIP_NONE, turned.Pivot());
    }
}

void Painter::DrawText(const std::string& text, const TextStyle& style, const Rect& rect, Color color) {
    texts_.Draw(text, style, rect, color);
}

}  // namespace simmer
