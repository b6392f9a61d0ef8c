#include "engine/render/Renderer2D.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/PictureFile.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace simmer {
namespace {

// Texts not drawn for this many frames lose their texture (a changing score would otherwise pile up).
constexpr long kTextKeepFrames = 120;
// A sprite drawn at one size for this many frames running gets a texture made at that size:
// no stretching while drawing (the software renderer stretches through a scratch picture),
// and vector art stays sharp. Sizes that keep changing, as in an animation, are stretched.
constexpr int kSettleFrames = 3;
constexpr std::size_t kSizesPerSprite = 4;
constexpr long kSizedKeepFrames = 300;
constexpr int kMaxSizedPixels = 4096 * 4096;
// See-through fills at least this large are blended by hand on a software target.
constexpr float kDirectFillPixels = 256 * 256;
constexpr int kDotSize = 64;
constexpr float kPi = 3.14159265358979323846f;

Uint8 Channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }
Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Identifies the run, so cached textures of one run's sprites never serve another's.
std::uint64_t CurrentRunId() {
    static RunLocal<std::uint64_t> id;
    static std::uint64_t next = 0;
    if (*id == 0) *id = ++next;
    return *id;
}

struct SizedTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    bool opaque = false;
    long lastUsed = 0;
};

// A size asked for, and in how many frames running.
struct SizeWish {
    int width = 0;
    int height = 0;
    int frames = 0;
    long lastFrame = 0;
};

struct SpriteTexture {
    std::vector<SizedTexture> sized;
    std::vector<SizeWish> wishes;
    SDL_Texture* texture = nullptr;
    SDL_Texture* silhouette = nullptr;  // white where the sprite is, for outlines
    float scale = 1;
    bool opaque = false;  // no see-through pixel: drawn without blending when not faded
    bool failed = false;
};

// One ARGB8888 pixel under a colour whose share is premultiplied: red and blue share a
// word (16 bits each), every sum stays below 255 * 255 and cannot spill into the next lane.
inline Uint32 BlendPixel(Uint32 p, Uint32 keep, Uint32 sourceRB, Uint32 sourceG) {
    Uint32 rb = (p & 0x00FF00FFu) * keep + sourceRB;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;  // each lane / 255, rounded
    Uint32 g = ((p >> 8) & 0xFFu) * keep + sourceG;
    g = ((g + (g >> 8)) >> 8) & 0xFFu;
    return (p & 0xFF000000u) | rb | (g << 8);
}

bool IsOpaque(SDL_Surface& surface) {
    if (!surface.format->Amask) return true;
    SDL_LockSurface(&surface);
    bool opaque = true;
    const Uint32 mask = surface.format->Amask;
    for (int y = 0; y < surface.h && opaque; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
        for (int x = 0; x < surface.w; ++x) {
            if ((row[x] & mask) != mask) {
                opaque = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(&surface);
    return opaque;
}

struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    long lastUsed = 0;
};

struct WorldItem {
    int order;
    std::size_t sequence;
    Component* component;
};

struct CanvasItem {
    int order;
    Canvas* canvas;
};

void Destroy(SDL_Texture*& texture) {
    if (texture) SDL_DestroyTexture(texture);
    texture = nullptr;
}

}  // namespace

struct Renderer2D::Impl {
    SDL_Renderer* renderer;
    SDL_Surface* surface;  // the software renderer's own, or null
    float width;
    float height;
    float scale = 1;
    std::vector<std::filesystem::path> fontFolders;
    std::map<std::pair<int, bool>, TTF_Font*> fonts;
    bool fontMissingReported = false;
    bool ttfStarted = false;
    std::unordered_map<const Sprite*, SpriteTexture> sprites;
    std::unordered_map<std::string, TextTexture> texts;
    std::size_t textRasterCount = 0;
    SDL_Texture* dot = nullptr;
    std::uint64_t runId = 0;
    long frame = 0;
    std::vector<SDL_Vertex> vertices;  // scratch for geometry

    Impl(SDL_Renderer* r, int w, int h, SDL_Surface* t)
        : renderer(r), surface(t), width(static_cast<float>(w)), height(static_cast<float>(h)) {
        ttfStarted = TTF_Init() == 0;
        if (!ttfStarted) Log::Error("The text system could not start: {0}", TTF_GetError());
    }

    ~Impl() {
        DropSprites(false);
        DropTexts();
        Destroy(dot);
        for (auto& [key, font] : fonts) TTF_CloseFont(font);
        if (ttfStarted) TTF_Quit();
    }

    void DropSprites(bool vectorOnly) {
        for (auto it = sprites.begin(); it != sprites.end();) {
            if (vectorOnly && !PictureFile::IsVector(it->first->path)) {
                ++it;
                continue;
            }
            Destroy(it->second.texture);
            Destroy(it->second.silhouette);
            for (SizedTexture& sized : it->second.sized) Destroy(sized.texture);
            it = sprites.erase(it);
        }
    }

    void DropTexts() {
        for (auto& [key, text] : texts) Destroy(text.texture);
        texts.clear();
    }

    // ------------------------------------------------------------ frame set-up

    void BeginFrame() {
        ++frame;
        if (std::uint64_t id = CurrentRunId(); id != runId) {
            runId = id;
            DropSprites(false);
        }
        int outW = 0;
        int outH = 0;
        SDL_GetRendererOutputSize(renderer, &outW, &outH);
        float s = std::min(outW / width, outH / height);
        if (s <= 0) s = 1;
        if (std::fabs(s - scale) > 1e-3f) {
            // The window or its pixel density changed: vector art and texts are redrawn sharp.
            scale = s;
            DropSprites(true);
            DropTexts();
        }
    }

    void EndFrame() {
        for (auto& [sprite, entry] : sprites) {
            std::erase_if(entry.sized, [this](SizedTexture& sized) {
                if (frame - sized.lastUsed <= kSizedKeepFrames) return false;
                Destroy(sized.texture);
                return true;
            });
            std::erase_if(entry.wishes, [this](const SizeWish& wish) { return frame - wish.lastFrame > 1; });
        }
        for (auto it = texts.begin(); it != texts.end();) {
            if (frame - it->second.lastUsed > kTextKeepFrames) {
                Destroy(it->second.texture);
                it = texts.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Logical y-up rectangle to SDL's y-down one.
    SDL_FRect ToScreen(const Rect& r) const { return {r.x, height - r.y - r.height, r.width, r.height}; }

    // ------------------------------------------------------------ resources

    SpriteTexture* TextureOf(Sprite* sprite, bool withSilhouette = false) {
        if (!sprite) return nullptr;
        SpriteTexture& entry = sprites[sprite];
        if (entry.failed) return nullptr;
        if (!entry.texture) {
            std::shared_ptr<SDL_Surface> pixels = ReadPixels(*sprite, entry.scale);
            if (!pixels) {
                entry.failed = true;
                return nullptr;
            }
            entry.texture = SDL_CreateTextureFromSurface(renderer, pixels.get());
            if (!entry.texture) {
                Log::Error("{0}: /: the picture could not be made a texture: {1}", sprite->path, SDL_GetError());
                entry.failed = true;
                return nullptr;
            }
            SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            entry.opaque = IsOpaque(*pixels);
        }
        if (withSilhouette && !entry.silhouette) {
            float ignored = 1;
            if (std::shared_ptr<SDL_Surface> pixels = ReadPixels(*sprite, ignored)) {
                SDL_LockSurface(pixels.get());
                const Uint32 colour = ~pixels->format->Amask;  // every colour bit on, alpha kept
                for (int y = 0; y < pixels->h; ++y) {
                    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels->pixels) + y * pixels->pitch);
                    for (int x = 0; x < pixels->w; ++x) row[x] |= colour;
                }
                SDL_UnlockSurface(pixels.get());
                entry.silhouette = SDL_CreateTextureFromSurface(renderer, pixels.get());
                if (entry.silhouette) SDL_SetTextureBlendMode(entry.silhouette, SDL_BLENDMODE_BLEND);
            }
        }
        return &entry;
    }

    struct Picked {
        SDL_Texture* texture;
        bool opaque;
    };

    // The texture to draw the sprite with at `width` x `height` output pixels.
    Picked TextureAt(Sprite& sprite, SpriteTexture& entry, int width, int height) {
        int ownW = 0;
        int ownH = 0;
        SDL_QueryTexture(entry.texture, nullptr, nullptr, &ownW, &ownH);
        const Picked own{entry.texture, entry.opaque};
        if ((width == ownW && height == ownH) || width <= 0 || height <= 0 || width * height > kMaxSizedPixels) {
            return own;
        }
        for (SizedTexture& sized : entry.sized) {
            if (sized.width != width || sized.height != height) continue;
            sized.lastUsed = frame;
            return {sized.texture, sized.opaque};
        }
        auto wish = std::find_if(entry.wishes.begin(), entry.wishes.end(),
                                 [&](const SizeWish& w) { return w.width == width && w.height == height; });
        if (wish == entry.wishes.end()) {
            entry.wishes.push_back({width, height, 1, frame});
            return own;
        }
        if (wish->lastFrame == frame - 1) {
            ++wish->frames;
            wish->lastFrame = frame;
        } else if (wish->lastFrame != frame) {
            *wish = {width, height, 1, frame};
        }
        if (wish->frames < kSettleFrames) return own;
        entry.wishes.erase(wish);

        std::string error;
        std::shared_ptr<SDL_Surface> pixels;
        if (PictureFile::IsVector(sprite.path)) {
            pixels = PictureFile::Read(sprite.path, error, width, height);
        } else if (auto original = PictureFile::Read(sprite.path, error)) {
            pixels = PictureFile::Own(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, original->format->format));
            if (pixels && SDL_SoftStretchLinear(original.get(), nullptr, pixels.get(), nullptr) != 0) pixels.reset();
        }
        SDL_Texture* texture = pixels ? SDL_CreateTextureFromSurface(renderer, pixels.get()) : nullptr;
        if (!texture) return own;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        if (entry.sized.size() >= kSizesPerSprite) {
            auto oldest = std::min_element(entry.sized.begin(), entry.sized.end(),
                                           [](const auto& a, const auto& b) { return a.lastUsed < b.lastUsed; });
            Destroy(oldest->texture);
            entry.sized.erase(oldest);
        }
        entry.sized.push_back({texture, width, height, IsOpaque(*pixels), frame});
        return {texture, entry.sized.back().opaque};
    }

    // Output pixels across a length of logical units.
    int Pixels(float logical) const { return static_cast<int>(std::lround(logical * scale)); }

    // The sprite's pixels at the output's density (vector art) or as they are (bitmaps).
    std::shared_ptr<SDL_Surface> ReadPixels(Sprite& sprite, float& usedScale) {
        usedScale = 1;
        if (!sprite.Read()) return nullptr;
        if (PictureFile::IsVector(sprite.path) && std::fabs(scale - 1) > 1e-3f) {
            const float s = std::clamp(scale, 0.25f, 4.0f);
            const int w = std::max(1, static_cast<int>(std::lround(sprite.pixelSize.x * s)));
            const int h = std::max(1, static_cast<int>(std::lround(sprite.pixelSize.y * s)));
            std::string error;
            if (auto sized = PictureFile::Read(sprite.path, error, w, h)) {
                usedScale = s;
                return sized;
            }
        }
        if (auto pixels = sprite.TakePixels()) return pixels;
        std::string error;
        return PictureFile::Read(sprite.path, error);
    }

    TTF_Font* Font(int pixelSize, bool bold) {
        if (!ttfStarted) return nullptr;
        auto key = std::make_pair(pixelSize, bold);
        if (auto it = fonts.find(key); it != fonts.end()) return it->second;
        TTF_Font* font = nullptr;
        for (const char* file : {bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf", "DejaVuSans.ttf"}) {
            for (const auto& folder : fontFolders) {
                std::error_code ignored;
                const auto path = folder / file;
                if (!std::filesystem::is_regular_file(path, ignored)) continue;
                font = TTF_OpenFont(path.string().c_str(), pixelSize);
                if (font) break;
            }
            if (font) break;
        }
        if (!font) {
            if (!fontMissingReported) {
                fontMissingReported = true;
                std::string searched;
                for (const auto& folder : fontFolders) searched += (searched.empty() ? "" : ", ") + folder.string();
                Log::Error("No font to draw texts with: DejaVuSans.ttf is in none of the font folders ({0})",
                           searched.empty() ? std::string("none given") : searched);
            }
            return nullptr;
        }
        fonts.emplace(key, font);
        return font;
    }

    SDL_Texture* Dot() {
        if (dot) return dot;
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kDotSize, kDotSize, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface) return nullptr;
        const float r = kDotSize / 2.0f;
        for (int y = 0; y < kDotSize; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < kDotSize; ++x) {
                const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
                // A soft rim, no jaggies.
                row[x] = SDL_MapRGBA(surface->format, 255, 255, 255, Channel(std::clamp((r - d) / 1.5f, 0.0f, 1.0f)));
            }
        }
        dot = SDL_CreateTextureFromSurface(renderer, surface);
        SDL_FreeSurface(surface);
        if (dot) SDL_SetTextureBlendMode(dot, SDL_BLENDMODE_BLEND);
        return dot;
    }

    // ------------------------------------------------------------ primitives

    void FillRect(const SDL_FRect& r, Color c) {
        SDL_Color s = ToSdl(c);
        if (surface && surface->format->format == SDL_PIXELFORMAT_ARGB8888 && s.a < 255 &&
            r.w * r.h >= kDirectFillPixels) {
            BlendIntoTarget(r, s);
            return;
        }
        SDL_SetRenderDrawColor(renderer, s.r, s.g, s.b, s.a);
        // Opaque fills skip blending: the software renderer's blended fill is several times slower.
        if (s.a == 255) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRectF(renderer, &r);
        if (s.a == 255) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }

    // The blended fill done by hand on the software renderer's own surface.
    void BlendIntoTarget(const SDL_FRect& r, SDL_Color c) {
        if (c.a == 0) return;
        SDL_RenderFlush(renderer);  // what is queued lies below
        // Logical units to the surface's pixels, through the letterboxed viewport.
        SDL_Rect viewport;
        SDL_RenderGetViewport(renderer, &viewport);
        float sx = 1;
        float sy = 1;
        SDL_RenderGetScale(renderer, &sx, &sy);
        auto px = [&](float x) { return static_cast<int>(std::lround((viewport.x + x) * sx)); };
        auto py = [&](float y) { return static_cast<int>(std::lround((viewport.y + y) * sy)); };
        const int x0 = std::max({px(r.x), px(0), 0});
        const int y0 = std::max({py(r.y), py(0), 0});
        const int x1 = std::min({px(r.x + r.w), px(width), surface->w});
        const int y1 = std::min({py(r.y + r.h), py(height), surface->h});
        if (x0 >= x1 || y0 >= y1) return;
        const Uint32 a = c.a;
        const Uint32 keep = 255 - a;
        const Uint32 sourceRB = ((Uint32{c.r} << 16) | c.b) * a + 0x00800080u;
        const Uint32 sourceG = Uint32{c.g} * a + 0x80u;
        SDL_LockSurface(surface);
        for (int y = y0; y < y1; ++y) {
            Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
            int x = x0;
            // Runs of eight with a fixed count, which the compiler turns into vector code.
            for (; x + 8 <= x1; x += 8) {
                Uint32* run = row + x;
                for (int k = 0; k < 8; ++k) run[k] = BlendPixel(run[k], keep, sourceRB, sourceG);
            }
            for (; x < x1; ++x) row[x] = BlendPixel(row[x], keep, sourceRB, sourceG);
        }
        SDL_UnlockSurface(surface);
    }

    void Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target, Color c, double angle = 0,
              SDL_RendererFlip flip = SDL_FLIP_NONE, bool opaque = false) {
        SDL_Color s = ToSdl(c);
        SDL_SetTextureColorMod(texture, s.r, s.g, s.b);
        SDL_SetTextureAlphaMod(texture, s.a);
        // Full-screen backdrops are opaque: copied without blending they cost a fraction.
        // (Turned pictures get see-through corners, so they always blend.)
        const bool plain = opaque && s.a == 255 && angle == 0;
        SDL_SetTextureBlendMode(texture, plain ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        // The plain copy where it will do: the software renderer's turning path is slower.
        if (angle != 0 || flip != SDL_FLIP_NONE) {
            SDL_RenderCopyExF(renderer, texture, source, &target, angle, nullptr, flip);
            return;
        }
        const SDL_FRect snapped = Snap(target);
        if (snapped.w > 0 && snapped.h > 0) SDL_RenderCopyF(renderer, texture, source, &snapped);
    }

    // A rectangle on whole output pixels. The software renderer truncates to whole pixels, so
    // a width of 539.9999 would be stretched to 539 through a scratch picture every frame.
    SDL_FRect Snap(const SDL_FRect& r) const {
        const float x0 = std::round(r.x * scale);
        const float y0 = std::round(r.y * scale);
        const float x1 = std::round((r.x + r.w) * scale);
        const float y1 = std::round((r.y + r.h) * scale);
        constexpr float kBias = 1e-3f;  // keeps truncation from landing one pixel short
        return {(x0 + kBias) / scale, (y0 + kBias) / scale, (x1 - x0 + kBias) / scale, (y1 - y0 + kBias) / scale};
    }

    void Geometry(SDL_Texture* texture) {
        if (vertices.empty()) return;
        if (texture) {
            // Vertex colours carry the tint; the texture's own modulation stays neutral.
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
        }
        SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
        vertices.clear();
    }

    void AddVertex(float x, float y, SDL_Color c, float u = 0, float v = 0) { vertices.push_back({{x, y}, c, {u, v}}); }

    void AddQuad(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_FPoint d, SDL_Color color) {
        AddVertex(a.x, a.y, color);
        AddVertex(b.x, b.y, color);
        AddVertex(c.x, c.y, color);
        AddVertex(a.x, a.y, color);
        AddVertex(c.x, c.y, color);
        AddVertex(d.x, d.y, color);
    }

    void AddDisc(float cx, float cy, float radius, SDL_Color color, int segments = 24) {
        for (int i = 0; i < segments; ++i) {
            const float a0 = 2 * kPi * i / segments;
            const float a1 = 2 * kPi * (i + 1) / segments;
            AddVertex(cx, cy, color);
            AddVertex(cx + std::cos(a0) * radius, cy + std::sin(a0) * radius, color);
            AddVertex(cx + std::cos(a1) * radius, cy + std::sin(a1) * radius, color);
        }
    }

    // A pie of the rectangle from twelve o'clock clockwise over `fill` of the turn,
    // the texture (if any) mapped onto the whole rectangle.
    void FillRadial(SDL_Texture* texture, const SDL_FRect& r, float fill, Color c) {
        if (fill <= 0) return;
        if (fill >= 1) {
            if (texture)
                Copy(texture, nullptr, r, c);
            else
                FillRect(r, c);
            return;
        }
        const float hw = r.w / 2;
        const float hh = r.h / 2;
        const float cx = r.x + hw;
        const float cy = r.y + hh;
        // Angles on screen (y down, so increasing angles turn clockwise), starting straight up.
        const float start = -90;
        const float end = start + 360 * fill;
        std::vector<float> angles{start, end};
        for (float corner : {std::atan2(-hh, hw), std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw)}) {
            float a = corner * math::kRadToDeg;
            while (a < start) a += 360;
            if (a < end) angles.push_back(a);
        }
        std::sort(angles.begin(), angles.end());
        auto boundary = [&](float degrees) {
            const float a = degrees * math::kDegToRad;
            const float dx = std::cos(a);
            const float dy = std::sin(a);
            const float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e9f;
            const float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e9f;
            const float t = std::min(tx, ty);
            return SDL_FPoint{cx + dx * t, cy + dy * t};
        };
        const SDL_Color color = ToSdl(c);
        auto uv = [&](SDL_FPoint p) { return SDL_FPoint{(p.x - r.x) / r.w, (p.y - r.y) / r.h}; };
        for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
            SDL_FPoint p0 = boundary(angles[i]);
            SDL_FPoint p1 = boundary(angles[i + 1]);
            SDL_FPoint u0 = uv(p0);
            SDL_FPoint u1 = uv(p1);
            AddVertex(cx, cy, color, 0.5f, 0.5f);
            AddVertex(p0.x, p0.y, color, u0.x, u0.y);
            AddVertex(p1.x, p1.y, color, u1.x, u1.y);
        }
        Geometry(texture);
    }

    // ------------------------------------------------------------ the world

    void DrawWorld(Camera& camera, std::vector<WorldItem>& items) {
        std::stable_sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
            return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
        });
        for (const WorldItem& item : items) {
            if (auto* sprite = dynamic_cast<SpriteRenderer*>(item.component))
                DrawSprite(camera, *sprite);
            else if (auto* line = dynamic_cast<LineRenderer*>(item.component))
                DrawLine(camera, *line);
            else if (auto* effect = dynamic_cast<ParticleEffect*>(item.component))
                DrawParticles(camera, *effect);
        }
    }

    SDL_FPoint ScreenOf(const Camera& camera, Vec2 world) const {
        Vec2 p = camera.WorldToScreen(world);
        return {p.x, height - p.y};
    }

    bool OffScreen(SDL_FPoint centre, float radius) const {
        return centre.x + radius < 0 || centre.y + radius < 0 || centre.x - radius > width ||
               centre.y - radius > height;
    }

    void DrawSprite(const Camera& camera, SpriteRenderer& renderer) {
        if (!renderer.sprite || renderer.color.a <= 0) return;
        const MaterialProperties& block = renderer.Properties();
        const bool outline = block.GetFloat("_Outline") > 0.5f && block.GetFloat("_OutlineSize", 1) > 0;
        SpriteTexture* texture = TextureOf(renderer.sprite, outline);
        if (!texture) return;
        const Transform& transform = renderer.GetTransform();
        const float ppu = camera.PixelsPerUnit();
        const Vec2 scale = transform.LossyScale();
        const Vec2 size = renderer.WorldSize() * ppu;
        const SDL_FPoint centre = ScreenOf(camera, transform.Position());
        const float outlineSize = outline ? block.GetFloat("_OutlineSize", 1) * ppu * std::fabs(scale.x) : 0;
        if (OffScreen(centre, (size.x + size.y) / 2 + outlineSize)) return;
        const SDL_FRect target{centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
        const double angle = -transform.Rotation();  // ours turns anticlockwise, SDL's clockwise
        int flip = SDL_FLIP_NONE;
        if (renderer.flipX != (scale.x < 0)) flip |= SDL_FLIP_HORIZONTAL;
        if (renderer.flipY != (scale.y < 0)) flip |= SDL_FLIP_VERTICAL;
        if (outline && texture->silhouette) {
            Color c = block.GetColor("_OutlineColor", {1, 1, 1, 1});
            c.a *= renderer.color.a;
            constexpr int kSteps = 12;
            for (int i = 0; i < kSteps; ++i) {
                const float a = 2 * kPi * i / kSteps;
                SDL_FRect shifted = target;
                shifted.x += std::cos(a) * outlineSize;
                shifted.y += std::sin(a) * outlineSize;
                Copy(texture->silhouette, nullptr, shifted, c, angle, static_cast<SDL_RendererFlip>(flip));
            }
        }
        const Picked picked = TextureAt(*renderer.sprite, *texture, Pixels(size.x), Pixels(size.y));
        Copy(picked.texture, nullptr, target, renderer.color, angle, static_cast<SDL_RendererFlip>(flip),
             picked.opaque);
    }

    void DrawLine(const Camera& camera, const LineRenderer& line) {
        if (line.points.size() < 2 || line.width <= 0 || line.color.a <= 0) return;
        const SDL_Color color = ToSdl(line.color);
        const float half = line.width * camera.PixelsPerUnit() / 2;
        std::vector<SDL_FPoint> points;
        for (Vec2 p : line.WorldPoints()) points.push_back(ScreenOf(camera, p));
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const SDL_FPoint a = points[i];
            const SDL_FPoint b = points[i + 1];
            const float dx = b.x - a.x;
            const float dy = b.y - a.y;
            const float length = std::hypot(dx, dy);
            if (length < 1e-4f) continue;
            const float nx = -dy / length * half;
            const float ny = dx / length * half;
            AddQuad({a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}, color);
            // Round joints, so bends have no notches.
            if (i + 2 < points.size()) AddDisc(b.x, b.y, half, color, 12);
        }
        Geometry(nullptr);
    }

    void DrawParticles(const Camera& camera, const ParticleEffect& effect) {
        if (effect.Particles().empty()) return;
        SDL_Texture* texture = nullptr;
        if (effect.sprite) {
            if (SpriteTexture* t = TextureOf(effect.sprite)) texture = t->texture;
        }
        if (!texture) texture = Dot();
        if (!texture) return;
        const float half = effect.size * camera.PixelsPerUnit() / 2;
        for (const ParticleEffect::Particle& p : effect.Particles()) {
            const SDL_FPoint c = ScreenOf(camera, p.position);
            if (OffScreen(c, half)) continue;
            const SDL_Color color = ToSdl(effect.ColorOf(p));
            AddVertex(c.x - half, c.y - half, color, 0, 0);
            AddVertex(c.x + half, c.y - half, color, 1, 0);
            AddVertex(c.x + half, c.y + half, color, 1, 1);
            AddVertex(c.x - half, c.y - half, color, 0, 0);
            AddVertex(c.x + half, c.y + half, color, 1, 1);
            AddVertex(c.x - half, c.y + half, color, 0, 1);
        }
        Geometry(texture);
    }

    // ------------------------------------------------------------ the UI

    void CollectTints(const SceneObject& object, std::unordered_map<const Graphic*, Color>& tints) {
        if (!object.ActiveSelf()) return;
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            auto* selectable = dynamic_cast<Selectable*>(object.GetComponentAt(i));
            if (!selectable || !selectable->IsActiveAndEnabled()) continue;
            if (const Graphic* target = selectable->targetGraphic.Get()) tints[target] = selectable->CurrentTint();
        }
        for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectTints(*object.GetChild(i), tints);
    }

    void DrawCanvas(Canvas& canvas) {
        std::unordered_map<const Graphic*, Color> tints;
        CollectTints(canvas.Owner(), tints);
        DrawUi(canvas.Owner(), tints);
    }

    void DrawUi(const SceneObject& object, const std::unordered_map<const Graphic*, Color>& tints) {
        if (!object.ActiveSelf()) return;
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            auto* graphic = dynamic_cast<Graphic*>(object.GetComponentAt(i));
            if (!graphic || !graphic->IsActiveAndEnabled()) continue;
            const auto* rect = object.GetComponent<UiRect>();
            if (!rect) continue;
            Color color = graphic->EffectiveColor();
            if (auto it = tints.find(graphic); it != tints.end()) color = Multiply(color, it->second);
            if (color.a <= 0) continue;
            if (auto* image = dynamic_cast<Image*>(graphic))
                DrawImage(*image, rect->ScreenRect(), color);
            else if (auto* text = dynamic_cast<Text*>(graphic))
                DrawText(*text, rect->ScreenRect(), color);
        }
        for (std::size_t i = 0; i < object.ChildCount(); ++i) DrawUi(*object.GetChild(i), tints);
    }

    void DrawImage(const Image& image, Rect rect, Color color) {
        SDL_Texture* texture = nullptr;
        bool opaque = false;
        SpriteTexture* entry = nullptr;
        if (image.sprite) {
            entry = TextureOf(image.sprite);
            if (!entry) return;
            texture = entry->texture;
            opaque = entry->opaque;
            const Vec2 own = image.sprite->pixelSize;
            if (image.preserveAspect && own.x > 0 && own.y > 0 && rect.width > 0 && rect.height > 0) {
                const float fit = std::min(rect.width / own.x, rect.height / own.y);
                const Vec2 size = own * fit;
                rect = {rect.x + (rect.width - size.x) / 2, rect.y + (rect.height - size.y) / 2, size.x, size.y};
            }
        }
        SDL_FRect target = ToScreen(rect);
        if (entry) {
            const SDL_FRect whole = Snap(target);
            const Picked picked = TextureAt(*image.sprite, *entry, Pixels(whole.w), Pixels(whole.h));
            texture = picked.texture;
            opaque = picked.opaque;
        }
        if (image.type == Image::Type::Simple) {
            if (texture)
                Copy(texture, nullptr, target, color, 0, SDL_FLIP_NONE, opaque);
            else
                FillRect(target, color);
            return;
        }
        const float fill = math::Clamp01(image.fill);
        if (fill <= 0) return;
        if (image.fillMethod == Image::FillMethod::Radial360) {
            FillRadial(texture, target, fill, color);
            return;
        }
        int texW = 0;
        int texH = 0;
        if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
        SDL_Rect source{0, 0, texW, texH};
        if (image.fillMethod == Image::FillMethod::Horizontal) {
            // Filled from the left.
            target.w *= fill;
            source.w = static_cast<int>(std::lround(texW * fill));
        } else {
            // Filled from the bottom: SDL's rows run downwards.
            const float cut = target.h * (1 - fill);
            target.y += cut;
            target.h -= cut;
            const int rows = static_cast<int>(std::lround(texH * fill));
            source.y = texH - rows;
            source.h = rows;
        }
        if (texture) {
            if (source.w > 0 && source.h > 0) Copy(texture, &source, target, color, 0, SDL_FLIP_NONE, opaque);
        } else {
            FillRect(target, color);
        }
    }

    void DrawText(const Text& text, const Rect& rect, Color color) {
        if (text.text.empty() || text.fontSize <= 0) return;
        const int pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize * scale)));
        TTF_Font* font = Font(pixelSize, text.bold);
        if (!font) return;
        const bool centred =
            text.alignment != Text::Alignment::TopLeft && text.alignment != Text::Alignment::CenterLeft;
        const int wrap = rect.width > 0 ? std::max(1, static_cast<int>(std::lround(rect.width * scale))) : 0;
        const SDL_Color rgb = ToSdl({color.r, color.g, color.b, 1});
        // Alpha stays out of the key: fading a text must not rasterise it again every frame.
        std::string key = std::to_string(pixelSize) + (text.bold ? "b" : "r") + std::to_string(wrap) +
                          (centred ? "c" : "l") + std::to_string((rgb.r << 16) | (rgb.g << 8) | rgb.b) + "|" +
                          text.text;
        auto it = texts.find(key);
        if (it == texts.end()) {
            TTF_SetFontWrappedAlign(font, centred ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_LEFT);
            SDL_Surface* surface =
                TTF_RenderUTF8_Blended_Wrapped(font, text.text.c_str(), rgb, static_cast<Uint32>(wrap));
            ++textRasterCount;
            TextTexture entry;
            if (surface) {
                entry.texture = SDL_CreateTextureFromSurface(renderer, surface);
                entry.width = surface->w;
                entry.height = surface->h;
                SDL_FreeSurface(surface);
                if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            }
            it = texts.emplace(std::move(key), entry).first;
        }
        TextTexture& entry = it->second;
        entry.lastUsed = frame;
        if (!entry.texture) return;
        const float w = entry.width / scale;
        const float h = entry.height / scale;
        float x = centred ? rect.x + (rect.width - w) / 2 : rect.x;
        const float top = height - (rect.y + rect.height);  // SDL's y of the rectangle's top edge
        float y = top;
        switch (text.alignment) {
            case Text::Alignment::TopLeft:
            case Text::Alignment::TopCenter: y = top; break;
            case Text::Alignment::CenterLeft:
            case Text::Alignment::Center: y = top + (rect.height - h) / 2; break;
            case Text::Alignment::BottomCenter: y = top + rect.height - h; break;
        }
        SDL_SetTextureColorMod(entry.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(entry.texture, Channel(color.a));
        const SDL_FRect target{x, y, w, h};
        SDL_RenderCopyF(renderer, entry.texture, nullptr, &target);
    }

    // ------------------------------------------------------------ overlays

    void DrawTiltIndicator(const TiltIndicator& tilt) {
        if (!tilt.shown) return;
        constexpr float kRadius = 70;
        constexpr float kMargin = 24;
        const float cx = width - kMargin - kRadius;
        const float cy = kMargin + kRadius;
        AddDisc(cx, cy, kRadius + 4, ToSdl({1, 1, 1, 0.85f}), 40);
        AddDisc(cx, cy, kRadius, ToSdl({0.25f, 0.2f, 0.17f, 0.85f}), 40);
        const SDL_Color cross = ToSdl({1, 1, 1, 0.35f});
        AddQuad({cx - kRadius, cy - 1.5f}, {cx + kRadius, cy - 1.5f}, {cx + kRadius, cy + 1.5f},
                {cx - kRadius, cy + 1.5f}, cross);
        AddQuad({cx - 1.5f, cy - kRadius}, {cx + 1.5f, cy - kRadius}, {cx + 1.5f, cy + kRadius},
                {cx - 1.5f, cy + kRadius}, cross);
        // The bubble leans the way the phone is tipped from its resting posture.
        float dx = tilt.gravity.x - tilt.rest.x;
        float dy = tilt.gravity.y - tilt.rest.y;
        const float length = std::hypot(dx, dy);
        if (length > 1) {
            dx /= length;
            dy /= length;
        }
        const float travel = kRadius - 18;
        AddDisc(cx + dx * travel, cy - dy * travel, 16, ToSdl({0.95f, 0.6f, 0.2f, 1}), 24);
        Geometry(nullptr);
    }

    // ------------------------------------------------------------ the frame

    void Collect(SceneObject& object, bool insideCanvas, std::vector<WorldItem>& world,
                 std::vector<CanvasItem>& canvases) {
        if (!object.ActiveSelf()) return;
        bool hasCanvas = false;
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            Component* c = object.GetComponentAt(i);
            if (auto* canvas = dynamic_cast<Canvas*>(c)) {
                hasCanvas = true;
                if (!insideCanvas && canvas->IsActiveAndEnabled()) canvases.push_back({canvas->sortingOrder, canvas});
                continue;
            }
            if (!c->IsActiveAndEnabled()) continue;
            if (auto* s = dynamic_cast<SpriteRenderer*>(c))
                world.push_back({s->sortingOrder, world.size(), c});
            else if (auto* l = dynamic_cast<LineRenderer*>(c))
                world.push_back({l->sortingOrder, world.size(), c});
            else if (auto* p = dynamic_cast<ParticleEffect*>(c))
                world.push_back({p->sortingOrder, world.size(), c});
        }
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            Collect(*object.GetChild(i), insideCanvas || hasCanvas, world, canvases);
        }
    }

    void Draw(const TiltIndicator& tilt) {
        BeginFrame();
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

        std::vector<WorldItem> world;
        std::vector<CanvasItem> canvases;
        for (std::size_t s = 0; s < SceneManager::SceneCount(); ++s) {
            Scene* scene = SceneManager::GetSceneAt(s);
            for (std::size_t r = 0; r < scene->RootCount(); ++r) Collect(*scene->GetRoot(r), false, world, canvases);
        }

        Camera* camera = Camera::Main();
        Color background = camera ? camera->backgroundColor : kBackground;
        background.a = 1;
        // Clearing touches the whole target: black bars around a letterboxed screen, the
        // background itself when the screen fills the target (one pass instead of two).
        SDL_Rect viewport;
        SDL_RenderGetViewport(renderer, &viewport);
        const bool letterboxed = viewport.x > 0 || viewport.y > 0;
        const SDL_Color clear = letterboxed ? SDL_Color{0, 0, 0, 255} : ToSdl(background);
        SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, 255);
        SDL_RenderClear(renderer);
        if (letterboxed) FillRect({0, 0, width, height}, background);
        if (camera) DrawWorld(*camera, world);

        std::stable_sort(canvases.begin(), canvases.end(),
                         [](const CanvasItem& a, const CanvasItem& b) { return a.order < b.order; });
        for (const CanvasItem& item : canvases) DrawCanvas(*item.canvas);

        DrawTiltIndicator(tilt);
        EndFrame();
    }
};

Renderer2D::Renderer2D(SDL_Renderer* renderer, int logicalWidth, int logicalHeight, SDL_Surface* target)
    : impl_(std::make_unique<Impl>(renderer, logicalWidth, logicalHeight, target)) {}

Renderer2D::~Renderer2D() = default;

void Renderer2D::SetFontFolders(std::vector<std::filesystem::path> folders) {
    impl_->fontFolders = std::move(folders);
    for (auto& [key, font] : impl_->fonts) TTF_CloseFont(font);
    impl_->fonts.clear();
    impl_->fontMissingReported = false;
}

void Renderer2D::DrawFrame() { impl_->Draw(tiltIndicator); }

float Renderer2D::RasterScale() const { return impl_->scale; }

std::size_t Renderer2D::TextRasterCount() const { return impl_->textRasterCount; }

}  // namespace simmer
