#pragma once

#include <SDL_ttf.h>

#include <cstddef>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawDevice.h"

namespace simmer {

struct TextStyle;

// Fonts and rasterised texts. A text keeps its texture while it is drawn;
// one not drawn for a while loses it (a changing score would otherwise pile up).
class TextCache {
public:
    explicit TextCache(DrawDevice& device);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Folders searched, in order, for DejaVuSans.ttf and DejaVuSans-Bold.ttf.
    void SetFontFolders(std::vector<std::filesystem::path> folders);

    // `rect` in logical units, y upwards. A font size above kMaxFontSize is drawn at it (and reported).
    void Draw(const std::string& text, const TextStyle& style, const Rect& rect, Color color);

    // The font of that size made ready, with the letters most texts are written in drawn into
    // its cache once, so that a scene's first texts are not the ones to draw them.
    void Warm(int fontSize, bool bold);

    // Every text is rasterised again (a new pixel density).
    void Drop();
    void EndFrame();
    std::size_t RasterCount() const { return rasterCount_; }

private:
    struct Entry {
        Picture picture;
        long lastUsed = 0;
    };

    // Null when there is no font, which is reported (once) unless `quiet`: only a text drawn
    // says so.
    TTF_Font* Font(int pixelSize, bool bold, bool quiet = false);
    // The bytes of a font file, read once: every size of a font opens from them.
    const std::string* FontFile(const std::filesystem::path& folder, const std::filesystem::path& path);
    void CloseFonts();

    DrawDevice& device_;
    std::vector<std::filesystem::path> fontFolders_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::map<std::filesystem::path, std::string> fontFiles_;  // by path; empty: not readable
    bool fontMissingReported_ = false;
    std::set<int> outOfRangeReported_;  // font sizes already reported as too large
    bool started_ = false;
    std::unordered_map<std::string, Entry> texts_;
    std::size_t rasterCount_ = 0;
};

}  // namespace simmer
