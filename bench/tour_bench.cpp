// A whole-game tour: one headless player (through its own session) drawing every frame at
// 1080 x 1920 switches to every shipped scene in turn, with the fades as authored. The most
// memory it holds, and how far the later tours go above the most the first one held (the
// warm-up, which fills the caches): memory should follow what is shown, not how many scenes
// have been visited.
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Goals.h"
#include "Process.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/ContentLoader.h"
#include "engine/platform/PlayerSession.h"
#include "engine/render/PictureFile.h"
#include "game/GameTypes.h"
#include "game/framework/SceneController.h"
#include "game/framework/SingletonManager.h"

namespace {

using simmer::bench::IsActive;
using simmer::bench::ErrorSink;
using simmer::bench::ResidentMiB;
using simmer::bench::PeakMiB;

using namespace simmer;

constexpr std::size_t kTours = 3;  // the first warms the caches up
constexpr int kFrameLimit = 600;   // frames a switch may take before the tour fails
constexpr double kPeakGoalMiB = 160;
constexpr double kGrowthGoalMiB = 8;

}  // namespace

int main() {
    ErrorSink sink;
    Engine engine;
    engine.AddLogSink(&sink);
    RegisterGameTypes();
    PlayerSession::Settings settings;
    settings.content = SIMMER_CONTENT_DIR;
    settings.rasters = SIMMER_RASTER_DIR;
    settings.scene = "Title";
    settings.startScene = &SceneController::StartWith;
    settings.drawing = PlayerSession::Drawing::EveryFrame;
    // A headless run without a script stops at a frame cap that a longer tour would reach.
    settings.frames = std::numeric_limits<long>::max();
    auto session = std::make_unique<PlayerSession>(engine, std::move(settings));
    if (session->Start() != 0) {
        std::fprintf(stderr, "the player did not start: %s\n", session->Failure().c_str());
        return 1;
    }
    SceneController* controller = SingletonManager::GetInstance<SceneController>();
    if (!controller) {
        std::fprintf(stderr, "the persistent scene has no scene controller\n");
        return 1;
    }
    std::vector<std::string> scenes;
    for (const auto& file : ContentLoader::SceneFiles()) {
        std::string name = file.filename().string();
        name = name.substr(0, name.size() - std::string(".scene.json").size());
        if (name != "Persistent") scenes.push_back(name);
    }

    // Resident memory is read every frame; each tour's most is kept apart.
    std::vector<double> most(kTours, 0.0);
    std::size_t tour = 0;
    auto settle = [&](const std::string& scene) {
        for (int frames = 0; !IsActive(scene) || controller->IsFading(); ++frames) {
            if (frames > kFrameLimit || !session->Frame()) return false;
            most[tour] = std::max(most[tour], ResidentMiB());
        }
        return true;
    };
    if (!settle("Title")) return 1;

    std::printf("%-18s %14s %12s\n", "scene", "resident MiB", "peak MiB");
    for (tour = 0; tour < kTours; ++tour) {
        for (const std::string& scene : scenes) {
            const std::string to = IsActive(scene) ? "WorldMap" : scene;
            controller->FadeAndLoadScene(to);
            if (!settle(to)) {
                std::fprintf(stderr, "the switch to %s did not end\n", to.c_str());
                return 1;
            }
            if (tour == 0) std::printf("%-18s %14.1f %12.1f\n", to.c_str(), ResidentMiB(), PeakMiB());
        }
        std::printf("tour %zu: at most %.1f MiB resident\n", tour + 1, most[tour]);
    }
    if (!sink.errors.empty()) {
        std::fprintf(stderr, "the tour logged %zu error(s), the first: %s\n", sink.errors.size(),
                     sink.errors.front().c_str());
        return 1;
    }
    session.reset();
    PictureFile::UseBakedFolder("");

    bench::ReportGoal(
        {"peak memory of a headless whole-game tour", "at most 160 MiB", kPeakGoalMiB, bench::Bound::AtMost, "MiB"},
        PeakMiB());
    bench::ReportGoal({"growth of a headless whole-game tour after its warm-up", "at most 8 MiB", kGrowthGoalMiB,
                       bench::Bound::AtMost, "MiB"},
                      std::max(*std::max_element(most.begin() + 1, most.end()) - most[0], 0.0));
    return 0;
}
