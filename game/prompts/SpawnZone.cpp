/*
 * Creates a pool for each prompt template when the zone starts and shows one randomly chosen
 * prompt per Spawn. Start looks up the PoolManager and decides whether the zone is usable; until
 * it has run, Spawn only logs an error. The position comes either from the zone's ranges or from
 * the template itself.
 */
#include "game/prompts/SpawnZone.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Template.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/UiRect.h"
#include "game/framework/PoolManager.h"
#include "game/framework/SingletonManager.h"

namespace simmer {

// One reference shared by all zones; each zone's Start sets it again.
RunLocal<Ref<PoolManager>> SpawnZone::poolManager;

void SpawnZone::Describe(TypeBuilder<SpawnZone>& type) {
    type.Field("promptPrefab", &SpawnZone::promptPrefab)
        .Field("poolSize", &SpawnZone::poolSize)
        .Field("randomSpawnPoint", &SpawnZone::randomSpawnPoint)
        .Field("horizontalRange", &SpawnZone::horizontalRange)
        .Field("verticalRange", &SpawnZone::verticalRange)
        .Method("Spawn", &SpawnZone::Spawn)
        .Faults(&SpawnZone::AuthoredFaults);
}

std::vector<std::string> SpawnZone::AuthoredFaults() const {
    std::vector<std::string> faults;
    bool missing = promptPrefab.empty();
    // A single null entry is enough to report the fault, although the zone can still work with its
    // other templates.
    for (const Template* t : promptPrefab) missing = missing || !t;
    if (missing) faults.emplace_back("No prompt templates to spawn");
    if (poolSize <= 0) faults.emplace_back("The pool size must be above zero");
    // A zone of no extent would pile every random prompt on one point.
    if (randomSpawnPoint && horizontalRange.Min == 0 && horizontalRange.Max == 0 && verticalRange.Min == 0 &&
        verticalRange.Max == 0) {
        faults.emplace_back("The spawn area has no size");
    }
    return faults;
}

void SpawnZone::Start() {
    rect = GetComponent<UiRect>();
    *poolManager = SingletonManager::GetInstance<PoolManager>();
    PoolManager* pools = poolManager->Get();
    if (!pools) Log::Error("{0}: No PoolManager in the scene", Name());
    // A zone with no templates or no pool spawns nothing; a zero-sized one still
    // spawns, on its own point.
    usable = pools && !promptPrefab.empty() && poolSize > 0;
    if (!usable) return;
    for (Template* t : promptPrefab) {
        if (t) pools->CreatePool(t, poolSize, &Owner());
    }
}

// Scales a random point of the unit circle by a separate draw from each range, then adds the
// zone's offset. With the point (0.5, -0.5), draws of 100 and 40 and an offset of (10, 20), the
// result is (60, 0); Spawn takes the offset off again and places the copy at (50, -20).
Vec2 SpawnZone::spawnPoint() const {
    const Vec2 unit = Random::InsideUnitCircle();
    const float h = horizontalRange.RandomInRange();
    const float v = verticalRange.RandomInRange();
    const Vec2 zone = rect ? rect->offset : Vec2{};
    return {unit.x * h + zone.x, unit.y * v + zone.y};
}

void SpawnZone::Spawn() {
    PoolManager* pools = poolManager->Get();
    if (!usable || !pools) {
        Log::Error("{0}: Nothing to spawn", Name());
        return;
    }
    Template* chosen = promptPrefab[static_cast<std::size_t>(Random::Range(0, static_cast<int>(promptPrefab.size())))];
    // Start skips null templates but leaves them in the list, so the draw can land on one; that
    // call then shows nothing and logs nothing.
    if (!chosen) return;
    Vec2 position;
    if (randomSpawnPoint) {
        // The copy is placed under the zone, so the zone's own place is already counted.
        position = spawnPoint() - (rect ? rect->offset : Vec2{});
    } else {
        // Without random placement the prompt appears where its template was laid out, and the
        // zone's ranges play no part.
        position = pools->TemplatePosition(chosen);
    }
    pools->ReuseObject(chosen, Vec3(position.x, position.y, 0), 0);
}

}  // namespace simmer
