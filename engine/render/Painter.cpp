#include "engine/render/Painter.h"

#include <cmath>

#include "engine/render/DrawDevice.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"

namespace simmer {

float Painter::Width() const { return device_.width; }

float Painter::Height() const { return device_.height; }

void Painter::FillRect(const Rect& rect, Color color) { device_.FillRect(device_.ToScreen(rect), color); }

void Painter::DrawPicture(Sprite* sprite, Rect rect, Color color, PictureCut cut, bool keepProportions) {
    SDL_Texture* texture = nullptr;
    bool opaque = false;
    TextureCache::Entry* entry = nullptr;
    if (sprite) {
        entry = textures_.TextureOf(sprite);
        if (!entry) return;
        texture = entry->texture;
        opaque = entry->opaque;
        // The sprite's own size is known once its picture has been read.
        const Vec2 own = sprite->pixelSize;
        if (keepProportions && own.x > 0 && own.y > 0 && rect.width > 0 && rect.height > 0) {
            const float fit = std::min(rect.width / own.x, rect.height / own.y);
            const Vec2 size = own * fit;
            rect = {rect.x + (rect.width - size.x) / 2, rect.y + (rect.height - size.y) / 2, size.x, size.y};
        }
    }
    SDL_FRect target = device_.ToScreen(rect);
    if (entry) {
        const SDL_FRect whole = device_.Snap(target);
        const TextureCache::Picked picked =
            textures_.TextureAt(*sprite, *entry, device_.Pixels(whole.w), device_.Pixels(whole.h));
        texture = picked.texture;
        opaque = picked.opaque;
    }
    if (cut.kind == PictureCut::Kind::Whole) {
        if (texture)
            device_.Copy(texture, nullptr, target, color, 0, SDL_FLIP_NONE, opaque);
        else
            device_.FillRect(target, color);
        return;
    }
    const float fill = math::Clamp01(cut.share);
    if (fill <= 0) return;
    if (cut.kind == PictureCut::Kind::Radial) {
        device_.FillRadial(texture, target, fill, color);
        return;
    }
    int texW = 0;
    int texH = 0;
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
    SDL_Rect source{0, 0, texW, texH};
    if (cut.kind == PictureCut::Kind::FromLeft) {
        target.w *= fill;
        source.w = static_cast<int>(std::lround(texW * fill));
    } else {
        // From the bottom: SDL's rows run downwards.
        const float share = target.h * (1 - fill);
        target.y += share;
        target.h -= share;
        const int rows = static_cast<int>(std::lround(texH * fill));
        source.y = texH - rows;
        source.h = rows;
    }
    if (texture) {
        if (source.w > 0 && source.h > 0) device_.Copy(texture, &source, target, color, 0, SDL_FLIP_NONE, opaque);
    } else {
        device_.FillRect(target, color);
    }
}

void Painter::DrawText(const std::string& text, const TextStyle& style, const Rect& rect, Color color) {
    texts_.Draw(text, style, rect, color);
}

}  // namespace simmer
