/*
 * Feeds SDL's events into the game's input: Handle takes one event at a time and passes it on as
 * pointers, mouse buttons, keys or phone tilt. Mouse and touches share one set of pointer ids, so
 * the mouse flag and the finger table are checked together before an id is given out. What is held
 * is remembered here, because ReleaseAll must later end it without any event to read from.
 * Positions go out in logical pixels with y upwards, while SDL delivers them y downwards.
 */
#include "engine/platform/DesktopInput.h"

#include <SDL.h>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Application.h"
#include "engine/core/Math.h"
#include "engine/data/SaveFolder.h"
#include "engine/input/Input.h"
#include "engine/platform/VirtualPhone.h"

namespace simmer {
namespace {
// On false the key is left unset, so the caller must not read it then.
bool KeyOf(SDL_Keycode code, Key& key) {
    switch (code) {
        case SDLK_a: key = Key::A; return true;
        case SDLK_d: key = Key::D; return true;
        case SDLK_w: key = Key::W; return true;
        case SDLK_s: key = Key::S; return true;
        case SDLK_SPACE: key = Key::Space; return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: key = Key::Return; return true;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: key = Key::Escape; return true;  // the phone's back button
        case SDLK_LEFT: key = Key::Left; return true;
        case SDLK_RIGHT: key = Key::Right; return true;
        case SDLK_UP: key = Key::Up; return true;
        case SDLK_DOWN: key = Key::Down; return true;
        case SDLK_q: key = Key::Q; return true;
        case SDLK_f: key = Key::F; return true;
        case SDLK_b: key = Key::B; return true;
        default: return false;
    }
}
// M mutes and unmutes, minus and plus (or equals) turn the sound down and up by a tenth.
bool VolumeKey(SDL_Keycode code) {
    // The volume keys have no entry in KeyOf, so their releases, which skip this function, go no
    // further than Handle.
    switch (code) {
        case SDLK_m: AudioMixer::SetMuted(!AudioMixer::Muted()); return true;
        case SDLK_MINUS:
        case SDLK_KP_MINUS: AudioMixer::SetVolume(AudioMixer::Volume() - 0.1f); return true;
        case SDLK_EQUALS:
        case SDLK_PLUS:
        case SDLK_KP_PLUS: AudioMixer::SetVolume(AudioMixer::Volume() + 0.1f); return true;
        default: return false;
    }
}
// Written at once, not at the frame's end: a phone may stop the app before the next frame.
void KeepProgressNow() {
    // The handlers run first, so that whatever they leave pending is still covered by the write
    // after them.
    Application::OnStopping().Raise();
    SaveFolder::WritePending();
}
}  // namespace

void DesktopInput::SwitchOffEmulation() {
    // Handle also drops events marked as such copies, so a copy that still arrives does not press
    // twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

DesktopInput::DesktopInput(int logicalWidth, int logicalHeight)
    : width_(static_cast<float>(logicalWidth)), height_(static_cast<float>(logicalHeight)) {
    // Without the sensor system the pointer stays null and the rest of the input works as usual.
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        // A sensor that fails to open leaves null here, and the search goes on to the next
        // accelerometer.
        accelerometer_ = SDL_SensorOpen(i);
        if (accelerometer_) break;
    }
}

DesktopInput::~DesktopInput() {
    // The sensor is closed while its subsystem is still running.
    if (accelerometer_) SDL_SensorClose(accelerometer_);
    SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

// A known touch keeps its id until it is lifted or cancelled. With the mouse held and touches on 1
// and 2, lifting the touch on 1 frees that id, and the next new touch gets 1 again. The position
// starts at zero and is filled in by Handle straight after the press.
int DesktopInput::FingerFor(std::int64_t sdlFinger) {
    if (auto it = fingers_.find(sdlFinger); it != fingers_.end()) return it->second.id;
    // The lowest id that neither the mouse nor another touch holds.
    for (int id = 0;; ++id) {
        if (id == 0 && mouseHeld_) continue;
        bool taken = false;
        for (const auto& [sdl, finger] : fingers_) taken = taken || finger.id == id;
        if (!taken) {
            fingers_[sdlFinger] = {id, 0, 0};
            return id;
        }
    }
}

void DesktopInput::Handle(const SDL_Event& e, VirtualPhone& phone) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            if (e.button.button == SDL_BUTTON_RIGHT || e.button.button == SDL_BUTTON_MIDDLE) {
                Input::SetMouseButton(e.button.button == SDL_BUTTON_RIGHT ? 1 : 2, e.type == SDL_MOUSEBUTTONDOWN);
                break;
            }
            if (e.button.button != SDL_BUTTON_LEFT) break;
            // The renderer has already mapped window points to the logical screen (y down).
            const Vec2 p{static_cast<float>(e.button.x), height_ - static_cast<float>(e.button.y)};
            // Pointer 0 has one holder at a time. A left press while a touch has id 0 is ignored,
            // and since mouseHeld_ stays false, so is its release.
            bool touchHoldsZero = false;
            for (const auto& [sdl, finger] : fingers_) touchHoldsZero = touchHoldsZero || finger.id == 0;
            if (e.type == SDL_MOUSEBUTTONDOWN && !mouseHeld_ && !touchHoldsZero) {
                mouseHeld_ = true;
                Input::PressPointer(p, 0);
            } else if (e.type == SDL_MOUSEBUTTONUP && mouseHeld_) {
                mouseHeld_ = false;
                Input::ReleasePointer(p, 0);
            }
            mouseX_ = p.x;
            mouseY_ = p.y;
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            const Vec2 p{static_cast<float>(e.motion.x), height_ - static_cast<float>(e.motion.y)};
            // Kept up to date for ReleaseAll, which cancels the press at the last known place.
            mouseX_ = p.x;
            mouseY_ = p.y;
            Input::MovePointer(p, 0);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // With a logical height of 1000, a touch at share 0.25 from the top becomes y = 750.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            // Touch positions arrive as shares of the logical screen, y down.
            const Vec2 p{e.tfinger.x * width_, (1 - e.tfinger.y) * height_};
            if (e.type == SDL_FINGERDOWN) Input::PressPointer(p, FingerFor(e.tfinger.fingerId));
            auto it = fingers_.find(e.tfinger.fingerId);
            // After ReleaseAll has emptied the table, later moves and the lift of a finger still
            // on the glass find no entry and are dropped, so a cancelled touch is not released a
            // second time.
            if (it == fingers_.end()) break;
            it->second.x = p.x;
            it->second.y = p.y;
            if (e.type == SDL_FINGERMOTION) {
                Input::MovePointer(p, it->second.id);
            } else if (e.type == SDL_FINGERUP) {
                Input::ReleasePointer(p, it->second.id);
                // Erased after the release has used the id, which is then free for the next touch.
                fingers_.erase(it);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Key repeats are dropped first, so holding minus or plus changes the volume by one
            // step and holding M does not flicker the sound.
            if (e.key.repeat) break;
            if (e.type == SDL_KEYDOWN && VolumeKey(e.key.keysym.sym)) break;
            Key key;
            if (!KeyOf(e.key.keysym.sym, key)) break;
            const bool down = e.type == SDL_KEYDOWN;
            keysHeld_[static_cast<int>(key)] = down;
            Input::SetKey(key, down);
            phone.OnKey(key, down);
            break;
        }
        case SDL_SENSORUPDATE: {
            // Other sensors may report too; their readings are not the phone's. Lying flat, a
            // device reads about +9.8 on z, which becomes -1.
            if (!accelerometer_ || e.sensor.which != SDL_SensorGetInstanceID(accelerometer_)) break;
            // SDL reports the reaction to gravity in m/s^2; the game reads gravity's pull in g.
            phone.SetDeviceReading(Vec3{-e.sensor.data[0], -e.sensor.data[1], -e.sensor.data[2]} *
                                   (1.0f / SDL_STANDARD_GRAVITY));
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Everything is let go before the game hears of it, so handlers find nothing still
                // held.
                ReleaseAll(phone);
                Application::OnFocusLost().Raise();
            }
            break;
        // The phone's: once in the background the app may be closed without another word.
        case SDL_APP_WILLENTERBACKGROUND:
            ReleaseAll(phone);
            Application::OnFocusLost().Raise();
            KeepProgressNow();
            break;
        case SDL_APP_TERMINATING: KeepProgressNow(); break;
        default: break;
    }
}

void DesktopInput::ReleaseAll(VirtualPhone& phone) {
    // The window let go of the pointer: the touches end as cancelled, not as taps.
    if (mouseHeld_) {
        mouseHeld_ = false;
        Input::CancelPointer({mouseX_, mouseY_}, 0);
    }
    // The loop reads the table, so it is cleared afterwards.
    for (const auto& [sdl, finger] : fingers_) Input::CancelPointer({finger.x, finger.y}, finger.id);
    fingers_.clear();
    // These two buttons are not tracked, so they are released whether or not they were down.
    Input::SetMouseButton(1, false);
    Input::SetMouseButton(2, false);
    for (auto& [key, held] : keysHeld_) {
        // Only keys recorded as down get a release. The entries stay in the map, marked as up.
        if (held) Input::SetKey(static_cast<Key>(key), false);
        held = false;
    }
    phone.ReleaseArrows();
}

}  // namespace simmer
