#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/ScreenshotWriter.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Rect;
union SDL_Event;

namespace simmer {

class DesktopInput;
class Renderer2D;
class VirtualPhone;

// Where frames go: a desktop window showing the logical screen letterboxed
// and scaled, or an off-screen RGBA surface drawn by SDL's software renderer
// (no display or audio device needed). Both draw through one Renderer2D.
// A window whose renderer would rasterise on the processor anyway (a virtual
// display, no graphics driver) is drawn as an off-screen frame is, by hand, and
// shown through the window's own pixels: faster, and every picture held once,
// with no texture beside it.
class Display {
public:
    struct Settings {
        int logicalWidth = 1080;
        int logicalHeight = 1920;
        // The window's size in screen points, or the off-screen surface's in pixels;
        // zero: a window 85% of the desktop's height, a surface of the logical size.
        int width = 0;
        int height = 0;
        std::string title = "Simmer";
        // Off screen: the renderer blends and copies into the picture by hand where it can,
        // faster than SDL and with the same pixels. Off, SDL draws everything, as it does in
        // a window (what the hand-drawn frames are checked and timed against).
        bool drawByHand = true;
    };

    // Null (and an error logged) when no window can be opened.
    static std::unique_ptr<Display> OpenWindow(const Settings& settings);
    static std::unique_ptr<Display> OpenHeadless(const Settings& settings);
    // Whether an off-screen picture of width x height fits in `memoryBytes` of memory
    // (4 bytes a pixel); if not, `why` says how much it needs.
    static bool PictureFits(int width, int height, std::uint64_t memoryBytes, std::string& why);
    // The machine's memory in bytes (zero when it cannot be told).
    static std::uint64_t MachineMemory();
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    bool IsHeadless() const { return window_ == nullptr; }
    Renderer2D& Renderer() { return *renderer2D_; }

    // Feeds the window's events to Input and the phone; false once the player has closed the window.
    bool PumpEvents(VirtualPhone& phone);
    void Present();
    // Returns once the renderer has carried out every drawing command given so far.
    void FinishDrawing();

    // Writes what the player sees now (after drawing, before Present) as a PNG, making its folder.
    bool SaveScreenshot(const std::filesystem::path& file, std::string& error);
    // The same off the frame: the pixels are copied now and written on another thread, the
    // files in the order taken. False with `error` when the screen cannot be read or no file
    // can be written there; a failure after that is told by FinishedScreenshots.
    bool TakeScreenshot(const std::filesystem::path& file, std::string& error);
    // The screenshots written, or that could not be, since the last call, in the order taken.
    std::vector<ScreenshotWriter::Outcome> FinishedScreenshots();
    // Returns once every screenshot taken is written or has failed.
    void WaitForScreenshots();
    // The colour of an output pixel counted from the bottom-left corner.
    Color ReadPixel(int x, int y);
    int OutputWidth() const;
    int OutputHeight() const;

private:
    Display() = default;
    bool Start(const Settings& settings);
    // The output as an RGBA surface; the headless surface itself or a copy read from the window.
    std::shared_ptr<SDL_Surface> Capture();
    // The window drawn into an off-screen frame of its pixel size; false when it cannot be.
    bool DrawWindowByHand();
    // Where the frame lies in the window's pixels, letterboxed should the window have changed.
    SDL_Rect FrameInWindow() const;
    // A point of the window (in its screen points) on the logical screen, y down, as SDL maps
    // it for a window's own renderer.
    void ToLogical(float& x, float& y) const;
    // A pointer event's place made the logical screen's, as a window's own renderer makes it.
    void MapToLogical(SDL_Event& e) const;

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool windowByHand_ = false;  // the window shows surface_
    int logicalWidth_ = 0;
    int logicalHeight_ = 0;
    bool videoStarted_ = false;
    std::unique_ptr<Renderer2D> renderer2D_;
    std::unique_ptr<DesktopInput> input_;
    std::unique_ptr<ScreenshotWriter> screenshots_;  // made with the first screenshot
};

}  // namespace simmer
