#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"

struct SDL_Window;
struct SDL_Renderer;

namespace simmer {

// A desktop window showing the logical portrait screen letterboxed and scaled.
// Coordinates are logical pixels with y upwards.
class DesktopWindow {
public:
    struct Events {
        bool quit = false;
        bool pressed = false;  // left mouse button or a touch went down
        Vec2 pressPosition;
        bool confirm = false;  // space or return
    };

    // Empty (and an error logged) when no window can be opened.
    static std::unique_ptr<DesktopWindow> Open(const std::string& title, int logicalWidth, int logicalHeight);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    Events Poll();
    void Clear(Color color);
    void FillRect(float x, float y, float width, float height, Color color);
    void Present();
    void SetTitle(const std::string& title);

private:
    DesktopWindow(SDL_Window* window, SDL_Renderer* renderer, int logicalHeight);

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    int logicalHeight_;
};

}  // namespace simmer
