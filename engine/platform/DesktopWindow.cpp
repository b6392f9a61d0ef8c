/*
 * Opens a resizable SDL window, gathers its input and draws flat coloured rectangles into it. Open
 * builds the window and then the renderer, undoing the earlier steps when a later one fails, so an
 * object exists only with both in hand. A frame is then Poll, Clear, some FillRect calls and
 * Present. Callers measure y upwards from the bottom while SDL measures it downwards from the top,
 * so Poll and FillRect both flip it with the logical height kept from Open.
 */
#include "engine/platform/DesktopWindow.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace simmer {
namespace {
// Rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128. Clamping first keeps the cast in
// range, so 1.2 gives 255.
Uint8 Channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const std::string& title, int logicalWidth, int logicalHeight) {
    // One press is one action: no synthetic mouse events from touches or the reverse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("Could not start the video system: {0}", SDL_GetError());
        return nullptr;
    }
    SDL_DisplayMode mode;
    int height = 960;
    // A desktop 1080 high gives 1080 * 85 / 100 = 918. Without a readable mode the 960 above
    // stands.
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) height = std::max(480, mode.h * 85 / 100);
    // Multiplying before dividing keeps the ratio in whole numbers: 918 * 1080 / 1920 = 516.
    int width = height * logicalWidth / logicalHeight;
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        Log::Error("Could not open a window: {0}", SDL_GetError());
        // No object exists yet whose destructor would do this, so each failure path balances the
        // start by hand.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        Log::Error("Could not create a renderer: {0}", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Logical size keeps the portrait screen letterboxed and sharp on hi-DPI displays.
    SDL_RenderSetLogicalSize(renderer, logicalWidth, logicalHeight);
    // SDL's default mode overwrites; with blending on, the alpha given to FillRect mixes with what
    // is below.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return std::unique_ptr<DesktopWindow>(new DesktopWindow(window, renderer, logicalHeight));
}

DesktopWindow::DesktopWindow(SDL_Window* window, SDL_Renderer* renderer, int logicalHeight)
    : window_(window), renderer_(renderer), logicalHeight_(logicalHeight) {}

DesktopWindow::~DesktopWindow() {
    // The renderer draws to the window and both need the video system, so they go in the reverse
    // of the order they were made.
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

DesktopWindow::Events DesktopWindow::Poll() {
    Events events;
    SDL_Event e;
    // Empties the whole queue. Flags are only ever raised, and of several presses in one call the
    // last position is the one reported.
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: events.quit = true; break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    events.pressed = true;
                    events.pressPosition = {static_cast<float>(e.button.x),
                                            static_cast<float>(logicalHeight_ - e.button.y)};
                }
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_SPACE || e.key.keysym.sym == SDLK_RETURN) events.confirm = true;
                if (e.key.keysym.sym == SDLK_ESCAPE) events.quit = true;
                break;
            default: break;
        }
    }
    return events;
}

void DesktopWindow::Clear(Color color) {
    SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b), 255);
    SDL_RenderClear(renderer_);
}

void DesktopWindow::FillRect(float x, float y, float width, float height, Color color) {
    // The given y is the bottom edge and SDL wants the top one: on a 1920 high screen, y 100 and
    // height 50 give 1920 - 100 - 50 = 1770.
    SDL_FRect rect{x, static_cast<float>(logicalHeight_) - y - height, width, height};
    SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
    SDL_RenderFillRectF(renderer_, &rect);
}

void DesktopWindow::Present() { SDL_RenderPresent(renderer_); }

void DesktopWindow::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

}  // namespace simmer
