#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace simmer {

enum class TouchPhase { Began, Moved, Held, Ended, Cancelled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    Vec2 startPosition;
    TouchPhase phase = TouchPhase::Began;
};

enum class Key { A, D, W, S, Space, Return, Escape, Left, Right, Up, Down, Q, F, B, Count };

// The input of the current frame: touches, the mouse, keys, and the phone's
// motion (accelerometer and gravity in the phone's axes, in units of g).
// Platforms, scripts and tests feed it; it applies what arrived at the start
// of each frame's input phase, so a press and a release never share a frame.
class Input {
public:
    static int TouchCount();
    static Touch TouchAt(int index);
    static const std::vector<Touch>& Touches();
    // The touch of that finger this frame, or null. Gestures follow the finger
    // they began with, so that another finger coming or going does not move them.
    static const Touch* FindTouch(int fingerId);

    static bool MouseHeld(int button);
    static bool MousePressed(int button);
    static bool MouseReleased(int button);
    static Vec2 MousePosition();

    static bool KeyHeld(Key key);
    static bool KeyPressed(Key key);
    static bool KeyReleased(Key key);

    static Vec3 Acceleration();
    static Vec3 Gravity();

    // Feeding. Finger 0 is the primary pointer and also drives mouse button 0.
    static void PressPointer(Vec2 position, int fingerId = 0);
    static void MovePointer(Vec2 position, int fingerId = 0);
    static void ReleasePointer(Vec2 position, int fingerId = 0);
    // The system took the touch away (a call, a gesture of the OS): it ends as cancelled.
    static void CancelPointer(Vec2 position, int fingerId = 0);
    // Mouse buttons other than the primary one (1 secondary, 2 middle); button 0 follows finger 0.
    static void SetMouseButton(int button, bool down);
    static void SetKey(Key key, bool down);
    static void SetAcceleration(Vec3 acceleration);
    static void SetGravity(Vec3 gravity);

    // Applies the events that arrived since the last frame; the engine's input phase calls it.
    static void UpdateFrame();
};

}  // namespace simmer
