/*
 * Owns the screen the game draws on, in one of three forms: a window with an SDL renderer, a
 * window whose picture is drawn in memory and copied over, or an off-screen picture with no
 * window. OpenWindow and OpenHeadless choose the form and both finish in Start, which sets the
 * logical size and builds the 2D renderer. After that, window_, surface_ and windowByHand_ tell
 * the other methods which form they serve: surface_ holds the picture in the two in-memory forms.
 * Events are pumped and mapped to logical coordinates on the way in; frames are presented or
 * captured for screenshots on the way out.
 */
#include "engine/platform/Display.h"

#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/platform/DesktopInput.h"
#include "engine/platform/PngImage.h"
#include "engine/render/Renderer2D.h"
#include "engine/ui/UiPass.h"

namespace simmer {
namespace {

// Whether the renderer draws on the processor: SDL's own software one, or OpenGL served by a
// software rasteriser (Mesa's, on a virtual display).
bool RasterisesInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // A renderer that cannot describe itself counts as a software one, which sends OpenWindow to
    // the drawing by hand.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE)) return true;
    // Six letters are compared, so the names of SDL's OpenGL ES renderers match as well. Renderers
    // of other kinds are taken to use the graphics hardware.
    if (std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    // Asked through SDL, so the program needs no link to OpenGL itself. The answer depends on the
    // renderer's context being current, so this is called right after the renderer is made.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    if (!name) return false;
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (std::strstr(name, software)) return true;
    return false;
}

// Whether the machine has no graphics device a renderer could draw with (Linux's /dev/dri):
// then OpenGL can only rasterise on the processor, and it is not even loaded to ask (a
// software rasteriser holds some 70 MiB).
bool NoGraphicsDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code error;
    // The error code keeps both calls from throwing. A folder that exists but cannot be read
    // counts as having a device, since is_empty returns false on failure.
    return !std::filesystem::exists("/dev/dri", error) || std::filesystem::is_empty("/dev/dri", error);
#else
    return false;
#endif
}

}  // namespace

// Returns null on failure, with the reason logged. The half-built display is then destroyed, and
// the destructor undoes just the steps that were reached, which is why videoStarted_ is set as
// soon as the video system runs.
std::unique_ptr<Display> Display::OpenWindow(const Settings& settings) {
    DesktopInput::SwitchOffEmulation();
    std::unique_ptr<Display> display(new Display());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("Could not start the video system: {0}", SDL_GetError());
        return nullptr;
    }
    display->videoStarted_ = true;
    int height = settings.height;
    int width = settings.width;
    // One missing dimension replaces both. On a desktop 1080 high the window becomes 1080 * 85 /
    // 100 = 918 high, and a 720x1280 logical screen makes it 918 * 720 / 1280 = 516 wide. The
    // height does not go below 480, and is 960 when the desktop's size cannot be read.
    if (width <= 0 || height <= 0) {
        height = 960;
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0) height = std::max(480, mode.h * 85 / 100);
        width = height * settings.logicalWidth / settings.logicalHeight;
    }
    display->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                        height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!display->window_) {
        Log::Error("Could not open a window: {0}", SDL_GetError());
        return nullptr;
    }
    // Without a device renderer_ stays null, which leads into the fallback below.
    if (!NoGraphicsDevice())
        display->renderer_ =
            SDL_CreateRenderer(display->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!display->renderer_ || RasterisesInSoftware(display->renderer_)) {
        // SDL does not allow a window's surface to be used alongside a renderer on the same
        // window, so the renderer goes before DrawWindowByHand asks for the surface.
        if (display->renderer_) SDL_DestroyRenderer(display->renderer_);
        display->renderer_ = nullptr;
        if (display->DrawWindowByHand()) {
            Log::Info("The window is drawn by hand: its renderer would draw on the processor anyway");
        } else {
            display->renderer_ = SDL_CreateRenderer(display->window_, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (!display->renderer_) {
        Log::Error("Could not create a renderer: {0}", SDL_GetError());
        return nullptr;
    }
    if (!display->Start(settings)) return nullptr;
    // Needed by PumpEvents as soon as there is a window; a headless display goes without.
    display->input_ = std::make_unique<DesktopInput>(settings.logicalWidth, settings.logicalHeight);
    return display;
}

// Draws into a picture of its own rather than the window's surface, because SDL invalidates that
// surface when the window is resized. The picture keeps the size the window had at opening, and
// FrameInWindow fits it into later sizes.
bool Display::DrawWindowByHand() {
    // The window's own pixels straight (X11's shared memory), not through an OpenGL texture that
    // a software rasteriser would draw again: ten times faster to show, and no OpenGL loaded.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* shown = SDL_GetWindowSurface(window_);
    if (!shown) return false;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, shown->w, shown->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) return false;
    SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);  // shown as it is
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    windowByHand_ = renderer_ != nullptr;
    return windowByHand_;
}

// Where the picture lies in the window, in pixels: as large as fits with its shape kept, and
// centred. A 500x1000 picture in a 1000x1000 window has scale min(2, 1) = 1, so it sits at x = 250
// with a bar on either side.
SDL_Rect Display::FrameInWindow() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    if (w == surface_->w && h == surface_->h) return {0, 0, w, h};
    const double scale = std::min(static_cast<double>(w) / surface_->w, static_cast<double>(h) / surface_->h);
    const int fw = static_cast<int>(surface_->w * scale);
    const int fh = static_cast<int>(surface_->h * scale);
    return {(w - fw) / 2, (h - fh) / 2, fw, fh};
}

// Takes a position in window points and gives it back in logical pixels, y still downwards.
// Present uses the same FrameInWindow, so a press lands on what is seen under it.
void Display::ToLogical(float& x, float& y) const {
    int points = 0;
    int pixels = 0;
    int ignored = 0;
    SDL_GetWindowSize(window_, &points, &ignored);
    SDL_GetWindowSizeInPixels(window_, &pixels, &ignored);
    // On a high-density screen a window 500 points wide may have 1000 pixels. The density is then
    // 2, and point 100 is pixel 200.
    const float density = points > 0 ? static_cast<float>(pixels) / static_cast<float>(points) : 1;
    const SDL_Rect frame = FrameInWindow();
    if (frame.w <= 0 || frame.h <= 0) return;  // a window shrunk to nothing shows no point
    // Window pixels, then the frame's, then the logical screen's.
    const float across = static_cast<float>(surface_->w) / static_cast<float>(frame.w);
    const float down = static_cast<float>(surface_->h) / static_cast<float>(frame.h);
    const float fx = (x * density - static_cast<float>(frame.x)) * across;
    const float fy = (y * density - static_cast<float>(frame.y)) * down;
    // The picture can have letterbox bars of its own around the logical screen; SDL takes those
    // into account here.
    SDL_RenderWindowToLogical(renderer_, static_cast<int>(fx), static_cast<int>(fy), &x, &y);
}

// Fills in why only when the answer is false. A picture that needs exactly the given memory still
// fits.
bool Display::PictureFits(int width, int height, std::uint64_t memoryBytes, std::string& why) {
    constexpr std::uint64_t kBytesPerPixel = 4;
    constexpr std::uint64_t kMiB = 1024 * 1024;
    // Widened to 64 bits before multiplying, so large sizes do not overflow an int. Negative sizes
    // count as zero instead of wrapping to huge ones.
    const std::uint64_t bytes = static_cast<std::uint64_t>(std::max(width, 0)) *
                                static_cast<std::uint64_t>(std::max(height, 0)) * kBytesPerPixel;
    if (bytes <= memoryBytes) return true;
    // The need is rounded up and the memory down: 1000x1000 pixels take 4,000,000 bytes, reported
    // as 4 MiB.
    why = "a " + std::to_string(width) + "x" + std::to_string(height) + " picture needs " +
          std::to_string((bytes + kMiB - 1) / kMiB) + " MiB, more than the " + std::to_string(memoryBytes / kMiB) +
          " MiB this machine has";
    return false;
}

std::uint64_t Display::MachineMemory() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // Zero means unknown, as sysconf returns -1 for what it cannot tell. OpenHeadless then skips
    // the size check.
    if (pages <= 0 || pageSize <= 0) return 0;
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

std::unique_ptr<Display> Display::OpenHeadless(const Settings& settings) {
    // Nothing may reach for a real display or sound device.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    std::unique_ptr<Display> display(new Display());
    // Unlike in OpenWindow, each dimension falls back to the logical size by itself.
    const int width = settings.width > 0 ? settings.width : settings.logicalWidth;
    const int height = settings.height > 0 ? settings.height : settings.logicalHeight;
    std::string why;
    if (const std::uint64_t memory = MachineMemory(); memory > 0 && !PictureFits(width, height, memory, why)) {
        Log::Error("Could not make the off-screen picture: {0}", why);
        return nullptr;
    }
    // ARGB: the software renderer's fast blending paths are written for it.
    display->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!display->surface_) {
        Log::Error("Could not make the off-screen picture: {0}", SDL_GetError());
        return nullptr;
    }
    display->renderer_ = SDL_CreateSoftwareRenderer(display->surface_);
    if (!display->renderer_) {
        Log::Error("Could not create the software renderer: {0}", SDL_GetError());
        return nullptr;
    }
    if (!display->Start(settings)) return nullptr;
    return display;
}

// The part shared by both ways of opening. It needs renderer_ in place, and surface_ too if the
// display has one.
bool Display::Start(const Settings& settings) {
    logicalWidth_ = settings.logicalWidth;
    logicalHeight_ = settings.logicalHeight;
    // SDL applies this hint to textures as they are created, so it is set before the 2D renderer
    // can make any.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The logical size keeps the portrait screen letterboxed at any window shape; SDL maps
    // mouse and touch positions back to it.
    if (SDL_RenderSetLogicalSize(renderer_, settings.logicalWidth, settings.logicalHeight) != 0) {
        Log::Error("Could not set the logical screen size: {0}", SDL_GetError());
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // The drawByHand setting is separate from windowByHand_: it decides whether Renderer2D is
    // given the picture's pixels, while windowByHand_ is about how the window is shown. With an
    // ordinary window renderer surface_ is null either way.
    renderer2D_ = std::make_unique<Renderer2D>(renderer_, settings.logicalWidth, settings.logicalHeight,
                                               settings.drawByHand ? surface_ : nullptr);
    // Over the world: the canvases.
    renderer2D_->AddPass(&UiPass::Draw);
    return true;
}

Display::~Display() {
    screenshots_.reset();  // every screenshot taken is written first
    input_.reset();
    // Users go before what they use: the 2D renderer before the SDL renderer, that before the
    // window or surface it draws on, and the video system last.
    renderer2D_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    IMG_Quit();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Returns false once the user has asked to quit. The queue is still emptied in that case, so
// events behind the quit reach the input too. Without a window there is nothing to pump and the
// display counts as open.
bool Display::PumpEvents(VirtualPhone& phone) {
    if (!window_) return true;
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (windowByHand_) MapToLogical(e);
        if (e.type == SDL_QUIT)
            open = false;
        else
            input_->Handle(e, phone);
    }
    return open;
}

// A renderer made on a surface knows no window, so SDL does not map events to its logical size as
// it does for a window's renderer. This puts positions into the form DesktopInput expects from
// both. Relative movements are left as they came.
void Display::MapToLogical(SDL_Event& e) const {
    auto point = [this](auto& x, auto& y) {
        float lx = static_cast<float>(x);
        float ly = static_cast<float>(y);
        ToLogical(lx, ly);
        // The lambda serves fields of different types; mouse positions are whole numbers, so the
        // result is rounded rather than cut off.
        x = static_cast<std::remove_reference_t<decltype(x)>>(std::lround(lx));
        y = static_cast<std::remove_reference_t<decltype(y)>>(std::lround(ly));
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: point(e.button.x, e.button.y); break;
        case SDL_MOUSEMOTION: point(e.motion.x, e.motion.y); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Shares of the window, made shares of the logical screen.
            int w = 0;
            int h = 0;
            SDL_GetWindowSize(window_, &w, &h);
            // A share of 0.5 in a window 500 points wide is point 250. It goes through ToLogical
            // like a mouse position and is divided by the logical size to become a share again.
            float x = e.tfinger.x * static_cast<float>(w);
            float y = e.tfinger.y * static_cast<float>(h);
            ToLogical(x, y);
            e.tfinger.x = x / static_cast<float>(logicalWidth_);
            e.tfinger.y = y / static_cast<float>(logicalHeight_);
            break;
        }
        default: break;
    }
}

void Display::Present() {
    if (!window_) return;
    if (!windowByHand_) {
        SDL_RenderPresent(renderer_);
        return;
    }
    // Fetched anew for each frame, because a resize makes the earlier surface invalid.
    SDL_Surface* shown = SDL_GetWindowSurface(window_);
    if (!shown) return;
    SDL_Rect frame = FrameInWindow();
    if (frame.w == surface_->w && frame.h == surface_->h) {
        SDL_BlitSurface(surface_, nullptr, shown, &frame);
    } else {
        SDL_FillRect(shown, nullptr, SDL_MapRGB(shown->format, 0, 0, 0));
        SDL_BlitScaled(surface_, nullptr, shown, &frame);
    }
    SDL_UpdateWindowSurface(window_);
}

// SDL may hold drawing commands back in a batch; this has them carried out without showing the
// frame.
void Display::FinishDrawing() { SDL_RenderFlush(renderer_); }

// In real pixels, not logical ones; 0 if SDL cannot tell.
int Display::OutputWidth() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int Display::OutputHeight() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

// With a picture in memory the result is that picture itself, not a copy: the empty deleter leaves
// it to the display, later drawing changes it, and it must not be used once the display is gone.
// Otherwise it is a copy that the pointer frees. Call it before Present, since SDL does not
// promise the back buffer's contents afterwards. Null means the screen could not be read.
std::shared_ptr<SDL_Surface> Display::Capture() {
    if (surface_) {
        SDL_RenderFlush(renderer_);
        return std::shared_ptr<SDL_Surface>(surface_, [](SDL_Surface*) {});
    }
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return nullptr;
    SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!copy) return nullptr;
    // The whole window, letterbox bars included: drop the logical size while reading.
    int logicalW = 0;
    int logicalH = 0;
    SDL_RenderGetLogicalSize(renderer_, &logicalW, &logicalH);
    SDL_RenderSetLogicalSize(renderer_, 0, 0);
    SDL_RenderSetViewport(renderer_, nullptr);
    const int read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, copy->pixels, copy->pitch);
    // Put back before the result is looked at, so a failed read does not leave the game drawing
    // without its logical size.
    SDL_RenderSetLogicalSize(renderer_, logicalW, logicalH);
    if (read != 0) {
        SDL_FreeSurface(copy);
        return nullptr;
    }
    return std::shared_ptr<SDL_Surface>(copy, [](SDL_Surface* s) { SDL_FreeSurface(s); });
}

// Converts and writes the file before returning, unlike TakeScreenshot. A folder that could not be
// created is not reported by itself; the result is that of the write.
bool Display::SaveScreenshot(const std::filesystem::path& file, std::string& error) {
    std::error_code made;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), made);
    std::shared_ptr<SDL_Surface> picture = Capture();
    if (!picture) {
        error = std::string("the screen could not be read: ") + SDL_GetError();
        return false;
    }
    PngImage image;
    image.width = picture->w;
    image.height = picture->h;
    image.rgba.resize(static_cast<std::size_t>(picture->w) * static_cast<std::size_t>(picture->h) * 4);
    // RGBA32 means the bytes R, G, B, A in that order on any processor. The rows are packed at
    // width * 4 bytes, without the padding a surface may have.
    if (SDL_ConvertPixels(picture->w, picture->h, picture->format->format, picture->pixels, picture->pitch,
                          SDL_PIXELFORMAT_RGBA32, image.rgba.data(), picture->w * 4) != 0) {
        error = std::string("the screen could not be read: ") + SDL_GetError();
        return false;
    }
    return image.Write(file, error);
}

// Copies the pixels now and hands them to the writer, whose outcomes come back through
// FinishedScreenshots. The copy is needed because Capture may return the live picture, which the
// next frame draws over.
bool Display::TakeScreenshot(const std::filesystem::path& file, std::string& error) {
    std::shared_ptr<SDL_Surface> picture = Capture();
    if (!picture) {
        error = std::string("the screen could not be read: ") + SDL_GetError();
        return false;
    }
    if (!screenshots_) screenshots_ = std::make_unique<ScreenshotWriter>();
    const std::size_t rowBytes = static_cast<std::size_t>(picture->w) * 4;
    std::vector<std::uint8_t> pixels = screenshots_->Buffer(rowBytes * static_cast<std::size_t>(picture->h));
    // The screen's own words are copied as they are and put in order off the frame.
    ScreenshotWriter::Layout layout = ScreenshotWriter::Layout::Argb;
    if (picture->format->format == SDL_PIXELFORMAT_ARGB8888) {
        // Copied row by row, as the pitch may be larger than the row's own bytes. The rows are
        // appended, so the buffer must arrive empty.
        for (int y = 0; y < picture->h; ++y) {
            const auto* row =
                static_cast<const std::uint8_t*>(picture->pixels) + static_cast<std::ptrdiff_t>(y) * picture->pitch;
            pixels.insert(pixels.end(), row, row + rowBytes);
        }
    } else {
        layout = ScreenshotWriter::Layout::Rgba;
        pixels.resize(rowBytes * static_cast<std::size_t>(picture->h));
        if (SDL_ConvertPixels(picture->w, picture->h, picture->format->format, picture->pixels, picture->pitch,
                              SDL_PIXELFORMAT_RGBA32, pixels.data(), picture->w * 4) != 0) {
            error = std::string("the screen could not be read: ") + SDL_GetError();
            return false;
        }
    }
    return screenshots_->Write(file, picture->w, picture->h, layout, std::move(pixels), error);
}

std::vector<ScreenshotWriter::Outcome> Display::FinishedScreenshots() {
    // The writer is made by the first TakeScreenshot; until then there are no outcomes.
    return screenshots_ ? screenshots_->Finished() : std::vector<ScreenshotWriter::Outcome>{};
}

void Display::WaitForScreenshots() {
    if (screenshots_) screenshots_->Wait();
}

// Takes output pixels with y upwards, as opposed to the picture's rows: in a picture 960 high, y =
// 0 is row 959. Outside the picture, or when it cannot be read, the result is transparent black.
// With a window's own renderer each call reads back the whole frame, so this is costly in a loop.
Color Display::ReadPixel(int x, int y) {
    std::shared_ptr<SDL_Surface> picture = Capture();
    if (!picture || x < 0 || y < 0 || x >= picture->w || y >= picture->h) return {0, 0, 0, 0};
    const int row = picture->h - 1 - y;
    Uint32 value;
    SDL_memcpy(&value, static_cast<const Uint8*>(picture->pixels) + row * picture->pitch + x * 4, 4);
    Uint8 r, g, b, a;
    SDL_GetRGBA(value, picture->format, &r, &g, &b, &a);
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

}  // namespace simmer
