/*
 * Buffers input events and turns them into per-frame state that the queries read. The feeding
 * calls only append to one of three queues, for pointers, other mouse buttons and keys; motion
 * values skip the queues and are overwritten at once. UpdateFrame clears the previous frame's
 * transitions, then drains each queue until an event would overwrite a transition already made
 * this frame. What is left waits in order for the next call. The queues are drained separately, so
 * the order between a key and a pointer event is not kept.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <deque>

#include "engine/core/RunLocal.h"

namespace simmer {
namespace {

struct PointerEventIn {
    enum class Kind { Press, Move, Release, Cancel } kind;
    int fingerId;
    Vec2 position;
};

struct KeyEventIn {
    Key key;
    bool down;
};

struct State {
    std::vector<Touch> touches;
    std::deque<PointerEventIn> pointerQueue;
    std::deque<KeyEventIn> keyQueue;
    std::array<bool, static_cast<int>(Key::Count)> keys{};
    std::array<bool, static_cast<int>(Key::Count)> keysDown{};
    std::array<bool, static_cast<int>(Key::Count)> keysUp{};
    bool mouseHeld = false, mouseDown = false, mouseUp = false;
    // Buttons 1 and 2: held, went down, went up this frame.
    std::array<bool, 2> otherHeld{}, otherDown{}, otherUp{};
    std::deque<std::pair<int, bool>> otherQueue;
    Vec2 mousePosition;
    Vec3 acceleration{0, -1, 0};
    Vec3 gravity{0, -1, 0};
};
RunLocal<State> state;

// The result points into the touches vector, so adding or erasing a touch makes it invalid.
Touch* TouchOf(State& s, int fingerId) {
    for (auto& t : s.touches) {
        if (t.fingerId == fingerId) return &t;
    }
    return nullptr;
}

int Index(Key key) { return static_cast<int>(key); }

}  // namespace

int Input::TouchCount() { return static_cast<int>(state->touches.size()); }
// An index outside the list throws std::out_of_range; a negative one becomes a huge unsigned value
// and throws too.
Touch Input::TouchAt(int index) { return state->touches.at(static_cast<std::size_t>(index)); }
const std::vector<Touch>& Input::Touches() { return state->touches; }
const Touch* Input::FindTouch(int fingerId) { return TouchOf(*state, fingerId); }

bool Input::MouseHeld(int button) {
    if (button == 0) return state->mouseHeld;
    // Buttons 1 and 2 sit at indices 0 and 1; the range test comes first so that other numbers
    // give false and do not index the array.
    return (button == 1 || button == 2) && state->otherHeld[button - 1];
}
bool Input::MousePressed(int button) {
    if (button == 0) return state->mouseDown;
    return (button == 1 || button == 2) && state->otherDown[button - 1];
}
bool Input::MouseReleased(int button) {
    if (button == 0) return state->mouseUp;
    return (button == 1 || button == 2) && state->otherUp[button - 1];
}
Vec2 Input::MousePosition() { return state->mousePosition; }

bool Input::KeyHeld(Key key) { return state->keys[Index(key)]; }
bool Input::KeyPressed(Key key) { return state->keysDown[Index(key)]; }
bool Input::KeyReleased(Key key) { return state->keysUp[Index(key)]; }

Vec3 Input::Acceleration() { return state->acceleration; }
Vec3 Input::Gravity() { return state->gravity; }

void Input::PressPointer(Vec2 position, int fingerId) {
    state->pointerQueue.push_back({PointerEventIn::Kind::Press, fingerId, position});
}
void Input::MovePointer(Vec2 position, int fingerId) {
    state->pointerQueue.push_back({PointerEventIn::Kind::Move, fingerId, position});
}
void Input::ReleasePointer(Vec2 position, int fingerId) {
    state->pointerQueue.push_back({PointerEventIn::Kind::Release, fingerId, position});
}
void Input::CancelPointer(Vec2 position, int fingerId) {
    state->pointerQueue.push_back({PointerEventIn::Kind::Cancel, fingerId, position});
}
void Input::SetMouseButton(int button, bool down) {
    // Button 0 is ignored here because its state comes from finger 0's events.
    if (button == 1 || button == 2) state->otherQueue.emplace_back(button, down);
}
void Input::SetKey(Key key, bool down) { state->keyQueue.push_back({key, down}); }
void Input::SetAcceleration(Vec3 acceleration) { state->acceleration = acceleration; }
void Input::SetGravity(Vec3 gravity) { state->gravity = gravity; }

void Input::UpdateFrame() {
    State& s = *state;
    // Last frame's ended touches go; the rest hold still unless moved below.
    std::erase_if(s.touches,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled; });
    // This must run before the queue is read: turning Began into Held is what lets a waiting
    // release through the phase check below.
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Held;
        t.deltaPosition = {};
    }
    s.mouseDown = s.mouseUp = false;

    // A touch that began or ended this frame keeps that phase for the whole
    // frame: a later event for the same finger waits for the next frame.
    while (!s.pointerQueue.empty()) {
        // A copy, because the event is still used after pop_front destroys the original.
        const PointerEventIn e = s.pointerQueue.front();
        Touch* touch = TouchOf(s, e.fingerId);
        // Stopping also holds back the events of other fingers behind this one. With press 0,
        // release 0, press 1 queued, the first frame applies press 0 and the second applies both
        // others.
        if (touch && (touch->phase == TouchPhase::Began || touch->phase == TouchPhase::Ended ||
                      touch->phase == TouchPhase::Cancelled))
            break;
        s.pointerQueue.pop_front();
        switch (e.kind) {
            case PointerEventIn::Kind::Press:
                if (touch) break;  // already down
                s.touches.push_back({e.fingerId, e.position, {}, e.position, TouchPhase::Began});
                if (e.fingerId == 0) {
                    s.mouseHeld = s.mouseDown = true;
                    s.mousePosition = e.position;
                }
                break;
            case PointerEventIn::Kind::Move:
                // Set before the touch check, so the mouse position follows moves made with no
                // button down.
                if (e.fingerId == 0) s.mousePosition = e.position;
                if (!touch) break;
                // Deltas add up over the frame: moves from x 10 to 13 and then to 18 leave a delta
                // of 8.
                touch->deltaPosition = touch->deltaPosition + (e.position - touch->position);
                touch->position = e.position;
                touch->phase = TouchPhase::Moved;
                break;
            case PointerEventIn::Kind::Release:
            case PointerEventIn::Kind::Cancel:
                if (!touch) break;
                touch->deltaPosition = touch->deltaPosition + (e.position - touch->position);
                touch->position = e.position;
                // The ended touch stays listed for this frame, so readers can see its last
                // position; the next UpdateFrame erases it.
                touch->phase = e.kind == PointerEventIn::Kind::Cancel ? TouchPhase::Cancelled : TouchPhase::Ended;
                if (e.fingerId == 0) {
                    s.mouseHeld = false;
                    s.mouseUp = true;
                    s.mousePosition = e.position;
                }
                break;
        }
    }

    s.otherDown.fill(false);
    s.otherUp.fill(false);
    while (!s.otherQueue.empty()) {
        const auto [button, down] = s.otherQueue.front();
        const auto b = static_cast<std::size_t>(button - 1);
        if (s.otherDown[b] || s.otherUp[b]) break;  // one change per button per frame
        s.otherQueue.pop_front();
        // A repeat of the current state is dropped without using up the button's one change. For
        // down, down, up, the second down waits a frame, is dropped there, and the up is applied
        // in that same frame.
        if (down == s.otherHeld[b]) continue;
        s.otherHeld[b] = down;
        (down ? s.otherDown : s.otherUp)[b] = true;
    }

    s.keysDown.fill(false);
    s.keysUp.fill(false);
    while (!s.keyQueue.empty()) {
        const KeyEventIn e = s.keyQueue.front();
        const int k = Index(e.key);
        // One change per key per frame, so a quick tap is seen down, then up.
        if (s.keysDown[k] || s.keysUp[k]) break;
        s.keyQueue.pop_front();
        // Repeated downs of a held key end here, so KeyPressed is true only in the frame where the
        // state flips.
        if (e.down == s.keys[k]) continue;
        s.keys[k] = e.down;
        (e.down ? s.keysDown : s.keysUp)[k] = true;
    }
}

}  // namespace simmer
