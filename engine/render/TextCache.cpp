/*
 * Draws texts by rasterising each into a picture once and reusing it for as long as it keeps being
 * drawn. Draw turns the style and rectangle into output pixels, builds a key from what shapes the
 * pixels, and rasterises when texts_ holds no such key. Fonts come from Font, one for each pixel
 * size and weight, opened over file bytes that FontFile holds in memory. EndFrame ages the texts
 * by the device's frame count. SetFontFolders has to come before the first Draw or Warm, as
 * without folders no font is found.
 */
#include "engine/render/TextCache.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/DrawDevice.h"
#include "engine/render/Painter.h"
#include "engine/render/PixelMath.h"

namespace simmer {
namespace {
// Texts not drawn for this many frames lose their texture.
constexpr long kTextKeepFrames = 120;

// A font file is read only when it lies inside its folder, links resolved.
bool LiesInside(const std::filesystem::path& folder, const std::filesystem::path& file) {
    // Compared one path component at a time, so /a/fonts2/x.ttf does not count as inside /a/fonts.
    // A path that cannot be resolved, such as a missing file, gives false rather than an
    // exception.
    std::error_code error;
    const auto root = std::filesystem::canonical(folder, error);
    if (error) return false;
    const auto resolved = std::filesystem::canonical(file, error);
    if (error) return false;
    auto f = resolved.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++f) {
        if (f == resolved.end() || *r != *f) return false;
    }
    return true;
}
}  // namespace

TextCache::TextCache(DrawDevice& device) : device_(device) {
    // Kept because Font opens nothing without it and the destructor must match a successful start
    // with one TTF_Quit.
    started_ = TTF_Init() == 0;
    if (!started_) Log::Error("The text system could not start: {0}", TTF_GetError());
}

TextCache::~TextCache() {
    Drop();
    // Fonts have to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    CloseFonts();
    if (started_) TTF_Quit();
}

void TextCache::CloseFonts() {
    // The open fonts read from the strings in fontFiles_, so they are closed before those bytes
    // go.
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
    fontFiles_.clear();
}

void TextCache::SetFontFolders(std::vector<std::filesystem::path> folders) {
    fontFolders_ = std::move(folders);
    CloseFonts();
    // New folders get a fresh report if they too hold no font.
    fontMissingReported_ = false;
    outOfRangeReported_.clear();
    // Read now, at the start, rather than in the first frame that draws a text.
    for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
        for (const auto& folder : fontFolders_) {
            // The first folder with a readable copy ends the search, as it does in Font. Missing
            // files are remembered as empty strings, so later lookups do not touch the disk.
            if (const std::string* bytes = FontFile(folder, folder / file); bytes && !bytes->empty()) break;
        }
    }
}

void TextCache::Warm(int fontSize, bool bold) {
    if (fontSize <= 0) return;
    // Sized with the device's scale as in Draw, so that the font warmed is the one Draw will look
    // up. Quiet, since a missing font matters once a text needs it.
    TTF_Font* font = Font(FontPixelSize(fontSize, device_.scale), bold, true);
    if (!font) return;
    static constexpr const char* kLetters =
        "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789 .,:;!?'\"()-%/&+";
    // The surface is thrown away at once; what stays is the glyphs SDL_ttf cached in the font.
    if (SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, kLetters, SDL_Color{0, 0, 0, 255})) SDL_FreeSurface(drawn);
}

void TextCache::Drop() { texts_.clear(); }

void TextCache::EndFrame() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        // A text last drawn in frame 100 is still kept in frame 220 and goes in frame 221.
        if (device_.frame - it->second.lastUsed > kTextKeepFrames) {
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

TTF_Font* TextCache::Font(int pixelSize, bool bold, bool quiet) {
    if (!started_) return nullptr;
    auto key = std::make_pair(pixelSize, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = nullptr;
    // The file is the outer loop: bold from any folder is preferred to regular from an earlier
    // one. Regular stands in when no bold opens, and is then stored under the bold key.
    for (const char* file : {bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf", "DejaVuSans.ttf"}) {
        for (const auto& folder : fontFolders_) {
            const std::string* bytes = FontFile(folder, folder / file);
            if (!bytes || bytes->empty()) continue;
            // The font goes on reading from these bytes without copying them, so the string must
            // stay unchanged until CloseFonts. The 1 hands the stream over to SDL_ttf, which
            // closes it.
            font = TTF_OpenFontRW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1, pixelSize);
            if (font) break;
        }
        if (font) break;
    }
    if (!font) {
        // A quiet call leaves the flag alone, so that Warm does not use up the one report.
        if (!quiet && !fontMissingReported_) {
            fontMissingReported_ = true;
            std::string searched;
            for (const auto& folder : fontFolders_) searched += (searched.empty() ? "" : ", ") + folder.string();
            Log::Error("No font to draw texts with: DejaVuSans.ttf is in none of the font folders ({0})",
                       searched.empty() ? std::string("none given") : searched);
        }
        return nullptr;
    }
    fonts_.emplace(key, font);
    return font;
}

const std::string* TextCache::FontFile(const std::filesystem::path& folder, const std::filesystem::path& path) {
    if (auto it = fontFiles_.find(path); it != fontFiles_.end()) return &it->second;
    // Inserted before the checks, so each early return leaves an empty string behind and the file
    // is not tried again until CloseFonts. Map elements do not move, so the pointer returned
    // outlives later insertions.
    std::string& bytes = fontFiles_[path];
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(path, ignored) || !LiesInside(folder, path)) return &bytes;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    // The stream was opened at its end, so its position is the size. SDL takes that size as an
    // int, hence the upper limit.
    if (size <= 0 || size > INT_MAX) return &bytes;
    bytes.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(bytes.data(), size)) bytes.clear();
    return &bytes;
}

void TextCache::Draw(const std::string& text, const TextStyle& style, const Rect& rect, Color color) {
    if (text.empty() || style.fontSize <= 0) return;
    const float scale = device_.scale;
    if (style.fontSize > kMaxFontSize && outOfRangeReported_.insert(style.fontSize).second) {
        Log::Error("Font size {0} is out of range (at most {1}); the text \"{2}\" is drawn at {1}", style.fontSize,
                   kMaxFontSize, text.substr(0, 40));
    }
    const int pixelSize = FontPixelSize(style.fontSize, scale);
    TTF_Font* font = Font(pixelSize, style.bold);
    if (!font) return;
    const bool centred = style.centred;
    // Zero makes SDL_ttf break at newlines alone, so a narrow rectangle must not round down to it:
    // width 0.3 at scale 1 gives 1.
    const int wrap = rect.width > 0 ? std::max(1, static_cast<int>(std::lround(rect.width * scale))) : 0;
    const SDL_Color rgb = ToSdl({color.r, color.g, color.b, 1});
    // Alpha stays out of the key: fading a text must not rasterise it again every frame.
    // A text shrunk to fit depends on its rectangle's height too.
    const int fitHeight = style.shrinkToFit ? std::max(1, static_cast<int>(std::lround(rect.height * scale))) : 0;
    // The text comes last, behind the bar, so its own digits cannot be taken for another field.
    // Bold at 24 pixels, wrapped at 300, centred, white and fitted to 40 gives
    // "24b300c16777215f40|" and then the text.
    std::string key = std::to_string(pixelSize) + (style.bold ? "b" : "r") + std::to_string(wrap) +
                      (centred ? "c" : "l") + std::to_string((rgb.r << 16) | (rgb.g << 8) | rgb.b) +
                      (fitHeight > 0 ? "f" + std::to_string(fitHeight) : std::string()) + "|" + text;
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        auto render = [&](TTF_Font* f) {
            // Alignment is a setting of the font, which centred and left-aligned texts share, so
            // it is set before every rasterising.
            TTF_SetFontWrappedAlign(f, centred ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_LEFT);
            ++rasterCount_;
            return TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), rgb, static_cast<Uint32>(wrap));
        };
        SDL_Surface* surface = render(font);
        // Too tall for its rectangle: the largest smaller size that fits, to half the size asked for.
        const int smallest = std::max(1, pixelSize / 2);
        if (fitHeight > 0 && surface && surface->h > fitHeight && pixelSize - 1 >= smallest) {
            std::map<int, SDL_Surface*> drawn;
            auto fits = [&](int s) {
                // Each size tried is rasterised once and its surface kept, so the size chosen need
                // not be drawn again. A size that fails counts as not fitting.
                auto [at, first] = drawn.try_emplace(s, nullptr);
                if (first) {
                    TTF_Font* smaller = Font(s, style.bold);
                    at->second = smaller ? render(smaller) : nullptr;
                }
                return at->second && at->second->h <= fitHeight;
            };
            // A text of one line shrinks with its size; a wrapped one with its square, as it
            // also takes fewer lines.
            const double over = static_cast<double>(fitHeight) / surface->h;
            const bool oneLine = surface->h < 2 * TTF_FontLineSkip(font);
            // With room for three quarters of the height, a 40 pixel font is guessed at 30 for one
            // line and at 34 for several.
            const int guess = static_cast<int>(pixelSize * (oneLine ? over : std::sqrt(over)));
            const int size = LargestFittingSize(pixelSize - 1, smallest, fits, guess);
            // Without a surface for the size found, the first one is kept, too tall as it is.
            if (drawn[size]) {
                SDL_FreeSurface(surface);
                // Emptying the slot keeps the loop below from freeing the surface now in use;
                // freeing null does nothing.
                surface = std::exchange(drawn[size], nullptr);
            }
            for (auto& [s, other] : drawn) SDL_FreeSurface(other);
        }
        Entry entry;
        // A text that could not be rasterised is stored without pixels, so it is not attempted
        // again each frame while it is drawn.
        if (surface) entry.picture.pixels.reset(surface, SDL_FreeSurface);
        it = texts_.emplace(std::move(key), std::move(entry)).first;
    }
    Entry& entry = it->second;
    entry.lastUsed = device_.frame;
    if (!entry.picture.pixels) return;
    // The picture is in output pixels and the rectangle in logical units: 300 pixels at scale 2
    // are 150 units.
    const float w = entry.picture.Width() / scale;
    const float h = entry.picture.Height() / scale;
    float x = centred ? rect.x + (rect.width - w) / 2 : rect.x;
    const float top = device_.height - (rect.y + rect.height);  // SDL's y of the rectangle's top edge
    float y = top;
    switch (style.vertical) {
        case TextStyle::Vertical::Top: y = top; break;
        case TextStyle::Vertical::Middle: y = top + (rect.height - h) / 2; break;
        case TextStyle::Vertical::Bottom: y = top + rect.height - h; break;
    }
    // The colour is already in the pixels, so white leaves it unchanged and the alpha alone is
    // applied here.
    device_.Put(entry.picture, nullptr, {x, y, w, h}, {255, 255, 255, Channel(color.a)}, true);
}

}  // namespace simmer
