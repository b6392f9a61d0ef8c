#pragma once

#include "engine/events/Notification.h"

namespace simmer {

// The running application as game code sees it.
class Application {
public:
    // Asks the player to end the run after the current frame.
    static void Quit();
    static bool IsQuitRequested();
    // Game code never runs inside an authoring editor here.
    static constexpr bool isEditor = false;

    // The player looked away: the window lost its focus, or the app went to the background.
    static Notification<>& OnFocusLost();
    // The run may end without another word: it is ending, or the app went to the background,
    // where the phone may close it unseen. What must outlast the run is kept now.
    static Notification<>& OnStopping();
};

}  // namespace simmer
