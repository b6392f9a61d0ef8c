#pragma once

namespace simmer {

struct DemoSettings {
    bool autoPlay = false;  // a simulated player presses Next, and the run ends when all is done
};

// Registers the persistent scene ("Persistent") and the demo cooking step ("DemoStep").
void RegisterDemoScenes(const DemoSettings& settings);

}  // namespace simmer
