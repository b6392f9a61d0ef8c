/*
 * Polls keys and gravity once a frame and reports tilts through OnTilt. The keys are tried first
 * and work for all four directions whatever the watched axis is; gravity is then compared with the
 * threshold on the watched axis alone. The two sources are independent, so one frame can report a
 * key and a gravity tilt.
 */
#include "game/input/TiltDetector.h"

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/input/Input.h"

namespace simmer {

void TiltDetector::Describe(TypeBuilder<TiltDetector>& type) {
    type.Field("OnTilt", &TiltDetector::OnTilt).Field("requiredToTilt", &TiltDetector::requiredToTilt);
}

// Our input layer reads gravity all the time; there is no sensor to switch on.
void TiltDetector::Start() {}

void TiltDetector::Update() {
    // The chain reports one key at most: with A and D together, Left wins. Listeners called from
    // here still see the previous frame's value in CurrentTilt, as gravity is read further down.
    if (Input::KeyPressed(Key::A)) {
        OnTilt.Invoke(TiltDirection::Left);
    } else if (Input::KeyPressed(Key::D)) {
        OnTilt.Invoke(TiltDirection::Right);
    } else if (Input::KeyPressed(Key::W)) {
        OnTilt.Invoke(TiltDirection::Up);
    } else if (Input::KeyPressed(Key::S)) {
        OnTilt.Invoke(TiltDirection::Down);
    }

    // Level-triggered: a held tilt reports every frame.
    currentTilt = Input::Gravity();
    // The sign picks the direction and the limit itself counts as tilted. With 0.8 required, a y
    // of -0.85 reports Up, 0.85 reports Down and 0.5 reports nothing.
    if (tiltType == simmer::TiltType::Vertical) {
        if (currentTilt.y <= -requiredToTilt) {
            Log::Info("up");
            OnTilt.Invoke(TiltDirection::Up);
        } else if (currentTilt.y >= requiredToTilt) {
            Log::Info("down");
            OnTilt.Invoke(TiltDirection::Down);
        }
    } else {
        if (currentTilt.x <= -requiredToTilt) {
            Log::Info("left");
            OnTilt.Invoke(TiltDirection::Left);
        } else if (currentTilt.x >= requiredToTilt) {
            Log::Info("right");
            OnTilt.Invoke(TiltDirection::Right);
        }
    }
}

}  // namespace simmer
