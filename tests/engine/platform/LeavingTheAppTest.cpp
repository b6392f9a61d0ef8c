/*
 * Feeds SDL window and app events to DesktopInput while a mouse press is held, and checks what
 * reaches the game. Each case subscribes counters to the Application signals, turns the press into
 * a touch with one input frame, then handles the event. Signals and the save file are checked
 * straight after Handle, the touch only after another input frame.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Application.h"
#include "engine/data/SaveFolder.h"
#include "engine/input/Input.h"
#include "engine/platform/DesktopInput.h"
#include "engine/platform/VirtualPhone.h"
#include "engine/testing/TestRun.h"

namespace simmer {
namespace {

namespace fs = std::filesystem;

// What the game hears when the window or the app is left: a finger held is let go
// (cancelled, not a tap), the game is told the player looked away, and before the
// background or the end it keeps its progress at once.
TEST(DesktopInput, LeavingTheWindowOrTheAppIsTold) {
    struct Case {
        const char* name;
        SDL_Event event;
        bool lookedAway;
        bool stopping;
    };
    auto windowEvent = [](Uint8 which) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = which;
        return e;
    };
    auto appEvent = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    };
    // Looking away and stopping are separate: losing focus saves nothing, terminating leaves the
    // touch held, and going to the background does both.
    const Case cases[] = {
        {"focus lost", windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), true, false},
        {"focus gained", windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), false, false},
        {"background", appEvent(SDL_APP_WILLENTERBACKGROUND), true, true},
        {"terminating", appEvent(SDL_APP_TERMINATING), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TestRun run;
        const fs::path folder = fs::temp_directory_path() / ("simmer-leave-" + std::to_string(::getpid()));
        // A save.json left by an earlier pass would spoil the exists check below.
        fs::remove_all(folder);
        SaveFolder::Use(folder);
        int lookedAway = 0;
        int stopping = 0;
        Application::OnFocusLost().Subscribe([&] { ++lookedAway; });
        Application::OnStopping().Subscribe([&] {
            ++stopping;
            // Only queued here, so the file appears before the next frame only if handling the
            // event also writes out what is waiting.
            SaveFolder::WriteLater(folder / "save.json", [] { return std::string("kept"); });
        });
        VirtualPhone phone;
        DesktopInput input(1080, 1920);
        SDL_Event press{};
        press.type = SDL_MOUSEBUTTONDOWN;
        press.button.button = SDL_BUTTON_LEFT;
        press.button.x = 100;
        press.button.y = 100;
        input.Handle(press, phone);
        // The press shows up as a touch once the input frame is updated.
        Input::UpdateFrame();
        ASSERT_EQ(Input::TouchCount(), 1);

        input.Handle(c.event, phone);
        EXPECT_EQ(lookedAway, c.lookedAway ? 1 : 0);
        EXPECT_EQ(stopping, c.stopping ? 1 : 0);
        EXPECT_EQ(fs::exists(folder / "save.json"), c.stopping) << "kept before the next frame";
        Input::UpdateFrame();
        // The count is tested first, so TouchAt(0) is read only when a touch exists; a touch
        // already gone counts as let go, like a cancelled one.
        const bool held = Input::TouchCount() == 1 && Input::TouchAt(0).phase != TouchPhase::Cancelled;
        EXPECT_EQ(held, !c.lookedAway);
        fs::remove_all(folder);
    }
}

}  // namespace
}  // namespace simmer
