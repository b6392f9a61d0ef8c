#pragma once

#include <cstdint>
#include <map>

union SDL_Event;
struct _SDL_Sensor;

namespace simmer {

class VirtualPhone;

// Turns SDL's events into the game's input: the left mouse button is finger 0
// (the right and middle ones are mouse buttons 1 and 2),
// each real touch its own finger, keys A/D/W/S/Space/Return/Escape are keys,
// the arrows are keys that also tip the virtual phone, Q shakes it, F flips it, and an accelerometer
// (where SDL finds one) moves the phone. SDL's own mouse-to-touch and
// touch-to-mouse copies are switched off, so one press is one touch. The window
// losing its focus, or the app going to the background, lets go of everything
// held and tells the game (Application::OnFocusLost, and OnStopping for the
// background and the app's end).
class DesktopInput {
public:
    DesktopInput(int logicalWidth, int logicalHeight);
    ~DesktopInput();
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

    // Asks SDL not to copy mouse events as touches or touches as mouse events; call before SDL starts.
    static void SwitchOffEmulation();

    void Handle(const SDL_Event& event, VirtualPhone& phone);
    // Lets go of everything held (touches end cancelled), e.g. when the window loses focus.
    void ReleaseAll(VirtualPhone& phone);

private:
    int FingerFor(std::int64_t sdlFinger);

    float width_;
    float height_;
    bool mouseHeld_ = false;
    float mouseX_ = 0;
    float mouseY_ = 0;
    struct Finger {
        int id;  // the game's
        float x;
        float y;
    };
    std::map<std::int64_t, Finger> fingers_;  // by SDL's finger id
    std::map<int, bool> keysHeld_;         // by Key
    _SDL_Sensor* accelerometer_ = nullptr;
};

}  // namespace simmer
