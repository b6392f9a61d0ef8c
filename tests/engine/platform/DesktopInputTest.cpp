#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/DesktopInput.h"
#include "engine/platform/EngineSystems.h"
#include "engine/platform/VirtualPhone.h"
#include "engine/testing/TestRun.h"

namespace simmer {
namespace {

// Finger events as a phone's touch screen sends them, fed through the desktop's input on a 1000 x 2000 screen.
class DesktopInputTest : public ::testing::Test {
public:
    testing::TestRun run{InstallEngineSystems};
    VirtualPhone phone;
    DesktopInput input{1000, 2000};

    void Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        input.Handle(e, phone);
    }
    // Each touch of the frame: finger, phase and position, as "0 Began 100,1800".
    std::vector<std::string> Frame() {
        run.Step();
        static const char* phases[] = {"Began", "Moved", "Held", "Ended", "Cancelled"};
        std::vector<std::string> out;
        for (const Touch& t : Input::Touches()) {
            out.push_back(std::to_string(t.fingerId) + " " + phases[static_cast<int>(t.phase)] + " " +
                          std::to_string(static_cast<int>(t.position.x)) + "," +
                          std::to_string(static_cast<int>(t.position.y)));
        }
        return out;
    }
    using Lines = std::vector<std::string>;
};

TEST_F(DesktopInputTest, EachFingerIsATouchOfItsOwnAndTheFirstDownIsFingerZero) {
    Finger(SDL_FINGERDOWN, 501, 0.1f, 0.1f);  // shares of the screen, y down
    EXPECT_EQ(Frame(), (Lines{"0 Began 100,1800"}));
    EXPECT_TRUE(Input::MousePressed(0));  // the first finger is the primary pointer
    Finger(SDL_FINGERDOWN, 502, 0.5f, 0.5f);
    Finger(SDL_FINGERMOTION, 501, 0.2f, 0.1f);
    EXPECT_EQ(Frame(), (Lines{"0 Moved 200,1800", "1 Began 500,1000"}));
    Finger(SDL_FINGERUP, 501, 0.2f, 0.1f);
    EXPECT_EQ(Frame(), (Lines{"0 Ended 200,1800", "1 Held 500,1000"}));
    EXPECT_TRUE(Input::MouseReleased(0));
    // The finger still down keeps its number; the next one down is finger zero again.
    Finger(SDL_FINGERDOWN, 503, 0.9f, 0.9f);
    EXPECT_EQ(Frame(), (Lines{"1 Held 500,1000", "0 Began 900,200"}));
    Finger(SDL_FINGERUP, 502, 0.5f, 0.5f);
    Finger(SDL_FINGERUP, 503, 0.9f, 0.9f);
    EXPECT_EQ(Frame(), (Lines{"1 Ended 500,1000", "0 Ended 900,200"}));
    EXPECT_EQ(Frame(), Lines{});
}

TEST_F(DesktopInputTest, TouchesCopiedFromTheMouseAndFingersNeverDownAreLeftOut) {
    Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);
    Finger(SDL_FINGERMOTION, 9, 0.5f, 0.5f);
    Finger(SDL_FINGERUP, 9, 0.5f, 0.5f);
    EXPECT_EQ(Frame(), Lines{});
}

TEST_F(DesktopInputTest, LosingTheWindowCancelsEveryTouchHeld) {
    Finger(SDL_FINGERDOWN, 501, 0.1f, 0.1f);
    Finger(SDL_FINGERDOWN, 502, 0.5f, 0.5f);
    Frame();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input.Handle(e, phone);
    EXPECT_EQ(Frame(), (Lines{"0 Cancelled 100,1800", "1 Cancelled 500,1000"}));
    Finger(SDL_FINGERUP, 501, 0.1f, 0.1f);  // the lift after the cancel adds nothing
    EXPECT_EQ(Frame(), Lines{});
}

}  // namespace
}  // namespace simmer
