#pragma once

namespace simmer {

// The running application as game code sees it.
class Application {
public:
    // Asks the player to end the run after the current frame.
    static void Quit();
    static bool IsQuitRequested();
    // Game code never runs inside an authoring editor here.
    static constexpr bool isEditor = false;
};

}  // namespace simmer
