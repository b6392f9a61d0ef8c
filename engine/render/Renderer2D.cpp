#include "engine/render/Renderer2D.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <deque>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/RunLocal.h"
#include "engine/core/SceneManager.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/ContentLoader.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawDevice.h"
#include "engine/render/Painter.h"
#include "engine/render/PictureFile.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/WorldPass.h"

namespace simmer {
namespace {

// What a frame spends at most making pictures ready for a scene being switched to: with the
// frame's own drawing it stays well inside a frame. A large picture is made in shares of
// kPreparePixels, over as many frames as it takes.
constexpr std::chrono::microseconds kPrepareBudget{3000};
constexpr std::size_t kPreparePixels = 256 * 1024;

// Identifies the run, so cached textures of one run's sprites never serve another's.
std::uint64_t CurrentRunId() {
    static RunLocal<std::uint64_t> id;
    static std::uint64_t next = 0;
    if (*id == 0) *id = ++next;
    return *id;
}

}  // namespace

struct Renderer2D::Impl {
    DrawDevice device;
    TextureCache textures{device};
    TextCache texts{device};
    Painter painter{device, textures, texts};
    std::vector<DrawPass> passes;
    std::uint64_t runId = 0;
    ListenerId preparing = 0;
    // Sprites of scenes being switched to whose pictures are still to be made, in order; the
    // first one's sprite once it is begun.
    std::deque<std::string> toPrepare;
    Sprite* begun = nullptr;
    // Text sizes the scenes being switched to write, whose letters are still to be drawn once.
    std::deque<ContentLoader::TextSize> toWarm;
    std::vector<ContentLoader::TextSize> warmed;
    long readied = 0;     // MakeReady calls so far: frames of the game
    long lastDrawn = -1;  // the one whose frame was last drawn

    Impl(SDL_Renderer* r, int w, int h, SDL_Surface* t) : device(r, w, h, t) {
        device.scale = OutputDensity();
        if (!Engine::HasCurrent()) return;
        // Sprites loaded before the first frame are read at the density they will be drawn at.
        PictureFile::SetDensity(device.scale);
        runId = CurrentRunId();
        HearScenesPrepared();
    }
    ~Impl() {
        if (Engine::HasCurrent() && CurrentRunId() == runId) SceneManager::scenePreparing().Unsubscribe(preparing);
    }

    // A scene about to be switched to has its baked pictures read while the fader covers the
    // switch, a few each frame (MakeReady), so that neither the frame the switch begins in nor
    // the scene's first reads them all. What is not ready when the scene comes is read when
    // first drawn, as any picture is.
    void HearScenesPrepared() {
        preparing = SceneManager::scenePreparing().Subscribe([this](const std::string& scene) {
            std::vector<ContentLoader::TextSize> sizes;
            for (const std::string& name : ContentLoader::AssetsNamedBy(scene, &sizes)) {
                if (AssetDatabase::IndexedKind(name) == "sprite") toPrepare.push_back(name);
            }
            for (const ContentLoader::TextSize& size : sizes)
                if (std::find(warmed.begin(), warmed.end(), size) == warmed.end()) toWarm.push_back(size);
        });
    }

    void MakeReady() {
        FollowRunAndOutput();
        // Only where frames are drawn: a headless run drawing only its screenshots has no frame to
        // keep smooth, and what it draws is made when drawn.
        if (readied++ - lastDrawn > 1) {
            toPrepare.clear();
            begun = nullptr;
            toWarm.clear();
            textures.NextFrame();
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        while (!toPrepare.empty() && std::chrono::steady_clock::now() - start < kPrepareBudget) {
            if (!begun) {
                // Only baked pictures: rasterising one would take a frame and more.
                const std::string path = AssetDatabase::ContentFileName(AssetDatabase::IndexedPath(toPrepare.front()));
                if (!PictureFile::IsBaked(path, device.scale)) {
                    toPrepare.pop_front();
                    continue;
                }
                begun = AssetDatabase::Get<Sprite>(toPrepare.front());
            }
            if (textures.MakeReady(begun, kPreparePixels)) {
                begun = nullptr;
                toPrepare.pop_front();
            }
        }
        // Then, in what is left of the budget, the letters of the scenes' text sizes.
        while (toPrepare.empty() && !toWarm.empty() && std::chrono::steady_clock::now() - start < kPrepareBudget) {
            const ContentLoader::TextSize size = toWarm.front();
            toWarm.pop_front();
            if (std::find(warmed.begin(), warmed.end(), size) != warmed.end()) continue;
            warmed.push_back(size);
            texts.Warm(size.fontSize, size.bold);
        }
        textures.NextFrame();
    }

    float OutputDensity() const {
        int outW = 0;
        int outH = 0;
        SDL_GetRendererOutputSize(device.renderer, &outW, &outH);
        return PictureFile::DensityOf(outW, outH, device.width, device.height);
    }

    void BeginFrame() {
        ++device.frame;
        FollowRunAndOutput();
    }

    // A new run starts with no textures; a new pixel density redraws vector art and texts.
    void FollowRunAndOutput() {
        if (std::uint64_t id = CurrentRunId(); id != runId) {
            runId = id;
            toPrepare.clear();
            begun = nullptr;
            toWarm.clear();
            warmed.clear();
            textures.Drop(false);
            PictureFile::SetDensity(device.scale);
            HearScenesPrepared();
        }
        const float s = OutputDensity();
        if (std::fabs(s - device.scale) > 1e-3f) {
            // The window or its pixel density changed: vector art and texts are redrawn sharp.
            device.scale = s;
            PictureFile::SetDensity(s);
            textures.Drop(true);
            texts.Drop();
            warmed.clear();  // the fonts are opened again at the new density
        }
        // Whether pictures are drawn by hand, which tells whether a picture made ready needs a texture.
        device.BeginFrame();
    }

    void EndFrame() {
        device.EndFrame();
        textures.EndFrame();
        texts.EndFrame();
    }

    void Draw() {
        lastDrawn = readied - 1;
        BeginFrame();
        SDL_Renderer* renderer = device.renderer;
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

        Camera* camera = Camera::Primary();
        Color background = camera ? camera->backgroundColor : kBackground;
        background.a = 1;
        // Clearing touches the whole target: black bars around a letterboxed screen, the
        // background itself when the screen fills the target (one pass instead of two).
        SDL_Rect viewport;
        SDL_RenderGetViewport(renderer, &viewport);
        const bool letterboxed = viewport.x > 0 || viewport.y > 0;
        const SDL_Color clear = letterboxed ? SDL_Color{0, 0, 0, 255} : ToSdl(background);
        device.Clear({clear.r, clear.g, clear.b, 255});
        if (letterboxed) device.FillRect({0, 0, device.width, device.height}, background);
        if (camera) WorldPass::Draw(device, textures, *camera);

        for (const DrawPass& pass : passes) pass(painter);
        EndFrame();
    }
};

Renderer2D::Renderer2D(SDL_Renderer* renderer, int logicalWidth, int logicalHeight, SDL_Surface* target)
    : impl_(std::make_unique<Impl>(renderer, logicalWidth, logicalHeight, target)) {}

Renderer2D::~Renderer2D() = default;

void Renderer2D::SetFontFolders(std::vector<std::filesystem::path> folders) {
    impl_->texts.SetFontFolders(std::move(folders));
}

void Renderer2D::AddPass(DrawPass pass) { impl_->passes.push_back(std::move(pass)); }

void Renderer2D::DrawFrame() { impl_->Draw(); }

void Renderer2D::MakeReady() { impl_->MakeReady(); }

float Renderer2D::RasterScale() const { return impl_->device.scale; }

std::size_t Renderer2D::PicturePixels() const { return impl_->textures.PicturePixels(); }

std::size_t Renderer2D::TextRasterCount() const { return impl_->texts.RasterCount(); }

}  // namespace simmer
