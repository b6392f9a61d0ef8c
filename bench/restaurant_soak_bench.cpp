// A long service: one headless player keeps the carinderia open for 1,000
// customers, played by hand as a player would (each customer dragged from its
// spot onto a free chair, its dish picked from the menu once it has ordered, the
// cook tapped over to it). The customers are the spawner's pooled copies, used
// visit after visit: the number of live scene objects and the memory held must
// stay flat from the first hundred customers to the last.
#include <unistd.h>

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
#include "engine/input/Input.h"
#include "engine/platform/PlayerSession.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/GameTypes.h"
#include "game/framework/SceneController.h"
#include "game/restaurant/Chair.h"
#include "game/restaurant/Customer.h"
#include "game/restaurant/DroppableToChair.h"
#include "game/restaurant/LineManager.h"
#include "game/restaurant/Order.h"
#include "game/restaurant/RestaurantService.h"
#include "game/restaurant/ServingPhaseController.h"
#include "game/restaurant/Spawner.h"

namespace {

using simmer::bench::ErrorSink;
using simmer::bench::ResidentMiB;

using namespace simmer;

// The service length set in main, and also the count of departed customers at which the measuring
// loop ends.
constexpr int kCustomers = 1000;
constexpr int kWarmUp = 100;          // customers before the first reading
// Bounds the measuring loop in main: if customers stop leaving, the run ends with status 1 instead
// of spinning forever.
constexpr long kFrameLimit = 5'000'000;
constexpr double kGrowthGoalMiB = 4;

// Counts the object itself plus its whole subtree, so a leaf gives 1 and a root with two leaf
// children gives 3.
std::size_t CountObjects(const SceneObject& object) {
    std::size_t n = 1;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) n += CountObjects(*object.GetChild(i));
    return n;
}

// Walks every scene the manager lists, so objects that pile up outside the restaurant's own scene
// are counted too.
std::size_t LiveObjects() {
    std::size_t n = 0;
    for (std::size_t s = 0; s < SceneManager::SceneCount(); ++s) {
        const Scene* scene = SceneManager::GetSceneAt(s);
        for (std::size_t r = 0; r < scene->RootCount(); ++r) n += CountObjects(*scene->GetRoot(r));
    }
    return n;
}

// Null means either that the path names no object or that the object lacks a T.
template <class T>
T* Find(Scene& scene, const char* path) {
    SceneObject* object = scene.Find(path);
    return object ? object->GetComponent<T>() : nullptr;
}

// The player: one gesture at a time with its one finger, a frame per step.
struct Player {
    // These references are borrowed from the running session; main makes its last Play call before
    // it resets that session.
    Scene& scene;
    ServingPhaseController& cook;
    LineManager& line;
    std::vector<Chair*> chairs;
    // Needs at least two points: index 0 always presses, so a single point would never be
    // released.
    std::vector<Vec2> gesture;  // points still to press, move through and release at
    std::size_t step = 0;

    // Gestures store screen points worked out when they are planned; they do not follow a target
    // that moves afterwards.
    static Vec2 Screen(Vec2 world) { return Camera::Primary()->WorldToScreen(world); }

    // Called once after each session frame. A pending gesture uses up the call with one point;
    // only a call with none pending plans something new, whose press then waits for the next call.
    void Play() {
        if (step < gesture.size()) {
            const Vec2 p = gesture[step];
            if (step == 0) Input::PressPointer(p);
            else if (step + 1 == gesture.size()) Input::ReleasePointer(p);
            else Input::MovePointer(p);
            // Clearing leaves step at the old size, so the next call falls through to planning and
            // resets it. A two-point tap presses on one call, releases on the second, and the
            // third plans again.
            if (++step == gesture.size()) gesture.clear();
            return;
        }
        step = 0;
        // Seating comes first; Serve runs only when no customer can be seated at this moment.
        if (Seat() || Serve()) return;
    }

    // A customer standing on its spot goes to the first free chair.
    bool Seat() {
        auto free = std::find_if(chairs.begin(), chairs.end(), [](const Chair* c) { return !c->isOccupied; });
        if (free == chairs.end()) return false;
        for (const Ref<Customer>& ref : line.CustomerList) {
            const Customer* c = ref.Get();
            if (!c || !c->IsLive() || c->curState != Customer::FSMState::Idle || !c->HasDestination()) continue;
            const Vec2 at = c->GetTransform().Position();
            // The comparison is exact: a customer even slightly short of its Destination is passed
            // over until a later call.
            if (at != c->Destination) continue;
            const Vec2 chair = (*free)->GetTransform().Position();
            // The chair appears twice because the last point only releases; the third one moves
            // the pointer there first. From (0, 0) to a chair at (4, 2) the world points are (0,
            // 0), (2, 1), (4, 2), (4, 2), one per call.
            gesture = {Screen(at), Screen((at + chair) * 0.5f), Screen(chair), Screen(chair)};
            return true;
        }
        return false;
    }

    // The longest-waiting order is cooked; once it is in hand, its customer is tapped.
    bool Serve() {
        // Nothing is ordered or tapped while the cook is on the way.
        if (cook.IsMoving()) return false;
        Customer* waiting = nullptr;
        for (std::size_t i = 0; i < scene.RootCount() && !waiting; ++i) {
            for (Customer* c : scene.GetRoot(i)->GetComponentsInChildren<Customer>()) {
                if (!c->IsWaitingForOrder()) continue;
                // With a dish in hand, customers who ordered another are skipped. The match is by
                // name, so whoever is found first with that order gets it, not necessarily the one
                // it was cooked for.
                if (cook.servingDishHeld && c->MyOrder()->Name != cook.servingDishHeld->Name) continue;
                waiting = c;
                break;
            }
        }
        if (!waiting) return false;
        // Empty-handed, the cook is given the order directly and no gesture is queued; the tap
        // comes from a later call that finds the dish in hand.
        if (!cook.servingDishHeld) {
            cook.PrepareDish(waiting->MyOrder());
            return true;
        }
        const Vec2 at = Screen(waiting->GetTransform().Position());
        gesture = {at, at};
        return true;
    }
};

}  // namespace

int main() {
    // Declared before the engine that logs to it, so it is destroyed after the engine.
    ErrorSink sink;
    Engine engine;
    engine.AddLogSink(&sink);
    RegisterGameTypes();
    PlayerSession::Settings settings;
    settings.content = SIMMER_CONTENT_DIR;
    settings.rasters = SIMMER_RASTER_DIR;
    settings.scene = "Restaurant";
    settings.startScene = &SceneController::StartWith;
    settings.frames = std::numeric_limits<long>::max();
    settings.seed = 7;
    // Held by pointer so that main can end the session before the engine goes out of scope.
    auto session = std::make_unique<PlayerSession>(engine, std::move(settings));
    if (session->Start() != 0) {
        std::fprintf(stderr, "the player did not start: %s\n", session->Failure().c_str());
        return 1;
    }
    Scene* scene = nullptr;
    for (long frames = 0; !scene; ++frames) {
        if (frames > 600 || !session->Frame()) return 1;
        Scene* active = SceneManager::GetActiveScene();
        if (active && active->Name() == "Restaurant") scene = active;
    }
    auto* service = Find<RestaurantService>(*scene, "Dining");
    auto* line = Find<LineManager>(*scene, "Dining");
    auto* cook = Find<ServingPhaseController>(*scene, "Cook");
    auto* spawner = Find<Spawner>(*scene, "Dining/Spawner");
    if (!service || !line || !cook || !spawner) {
        std::fprintf(stderr, "the restaurant lacks its service, queue, cook or spawner\n");
        return 1;
    }
    // A service long enough, with customers coming as fast as one cook serves them.
    service->CustomersPerService = kCustomers;
    spawner->Intervals = 6;
    Player player{*scene, *cook, *line, {}, {}, 0};
    // Seat searches in this order, so ChairA is filled first whenever it is free.
    for (const char* chair : {"Dining/ChairA", "Dining/ChairB", "Dining/ChairC", "Dining/ChairD"}) {
        player.chairs.push_back(Find<Chair>(*scene, chair));
    }

    double warmResident = 0;
    std::size_t warmObjects = 0;
    double mostResident = 0;
    std::size_t mostObjects = 0;
    std::printf("%10s %8s %8s %14s %12s\n", "customers", "happy", "unhappy", "scene objects", "resident MiB");
    int reported = 0;
    for (long frames = 0; service->Happy() + service->Unhappy() < kCustomers; ++frames) {
        if (frames > kFrameLimit || !session->Frame()) {
            std::fprintf(stderr, "the service did not end: %d of %d customers gone\n",
                         service->Happy() + service->Unhappy(), kCustomers);
            return 1;
        }
        player.Play();
        const int gone = service->Happy() + service->Unhappy();
        // One reading per hundred departures: 99 gives none, 100 gives the first, 101 to 199 none.
        // If two leave in one frame and the count jumps from 199 to 201, the second reading is
        // taken at 201.
        if (gone >= kWarmUp && gone / 100 > reported) {
            reported = gone / 100;
            const double resident = ResidentMiB();
            const std::size_t objects = LiveObjects();
            std::printf("%10d %8d %8d %14zu %12.1f\n", gone, service->Happy(), service->Unhappy(), objects, resident);
            // Zero means no reading yet, since the loaded restaurant always has objects; the first
            // reading becomes the baseline.
            if (warmObjects == 0) {
                warmResident = resident;
                warmObjects = objects;
            }
            // Peaks are kept rather than last values, so growth that later falls back still
            // counts.
            mostResident = std::max(mostResident, resident);
            mostObjects = std::max(mostObjects, objects);
        }
    }
    if (!sink.errors.empty()) {
        std::fprintf(stderr, "the service logged %zu error(s), the first: %s\n", sink.errors.size(),
                     sink.errors.front().c_str());
        return 1;
    }
    // The scene pointers above are not used past this point; the goals need only the saved
    // numbers.
    session.reset();
    // The first reading sets both counts, so the unsigned subtraction cannot wrap. A baseline of
    // 214 with a peak of 216 reports 2, over the limit of 0.
    bench::ReportGoal({"live scene objects over a 1,000-customer service, after its first 100", "no more",
                       0, bench::Bound::AtMost, "objects"},
                      static_cast<double>(mostObjects - warmObjects));
    bench::ReportGoal({"memory growth over a 1,000-customer service, after its first 100", "at most 4 MiB",
                       kGrowthGoalMiB, bench::Bound::AtMost, "MiB"},
                      std::max(mostResident - warmResident, 0.0));
    return bench::AllGoalsMet() ? 0 : 1;
}
