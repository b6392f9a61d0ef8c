/*
 * Builds a fixed pool of copies at start, then recycles them on a timer without making more. Start
 * takes the templates in rotation and wraps each copy in an ObjectInstance, through which the
 * routine it launches brings idle copies back. PooledObjectList holds the same copies for other
 * code, such as the service that listens to their events.
 */
#include "game/restaurant/Spawner.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Template.h"
#include "engine/data/TypeBuilder.h"
#include "game/restaurant/Customer.h"

namespace simmer {

void Spawner::Describe(TypeBuilder<Spawner>& type) {
    type.Field("SpawnLocations", &Spawner::SpawnLocations)
        .Field("Intervals", &Spawner::Intervals)
        .Field("NumberOfObjects", &Spawner::NumberOfObjects)
        .Field("PooledObject", &Spawner::PooledObject)
        .Faults(&Spawner::AuthoredFaults);
}

std::vector<std::string> Spawner::AuthoredFaults() const {
    std::vector<std::string> faults;
    if (SpawnLocations.empty()) faults.emplace_back("No spawn locations; nothing appears");
    if (PooledObject.empty()) faults.emplace_back("No templates in PooledObject; nothing appears");
    return faults;
}

Ref<SceneObject> Spawner::RandomLocation() {
    spawnLocationIndex = Random::Range(0, static_cast<int>(SpawnLocations.size()));
    // The drawn index is used only when the list has entries; otherwise an empty ref tells the
    // caller there is no place.
    return SpawnLocations.empty() ? Ref<SceneObject>() : SpawnLocations[static_cast<std::size_t>(spawnLocationIndex)];
}

void Spawner::Start() {
    index = 0;
    const Ref<SceneObject> location = RandomLocation();
    const int count = static_cast<int>(PooledObject.size()) * NumberOfObjects;
    // Nowhere to put them: none are made (the fault has been reported).
    if (const SceneObject* place = location.Get(); place && count > 0) {
        const Vec2 at = place->transform.Position();
        for (int i = 0; i < count; ++i) {
            const Template* tmpl = PooledObject[static_cast<std::size_t>(index)];
            // Advances before the copy is checked, so a missing template uses up its turn. With 2
            // templates and 6 copies, i = 0, 2, 4 take the first one and i / 2 + 1 numbers them 1,
            // 2, 3.
            index = (index + 1) % static_cast<int>(PooledObject.size());
            // Beside the spawner, where the room's menu is among their parents.
            SceneObject* copy = tmpl ? Instantiate(tmpl, Owner().Parent()) : nullptr;
            if (!copy) continue;
            // Numbered within their template, so each is told apart in the log and by a path.
            copy->SetName(copy->Name() + std::to_string(i / static_cast<int>(PooledObject.size()) + 1));
            copy->transform.SetPosition(at);
            copy->transform.SetRotation(0);
            PooledObjectList.emplace_back(copy);
            instances.emplace_back(copy);  // which switches it off
        }
    }
    StartRoutine(Spawn());
}

Routine Spawner::Spawn() {
    while (true) {
        // Waiting first delays the first customer by a full interval and keeps the continues below
        // from looping without a pause.
        co_await WaitSeconds(Intervals);
        if (instances.empty() || SpawnLocations.empty()) continue;
        ObjectInstance& picked = instances[static_cast<std::size_t>(Random::Range(0, static_cast<int>(instances.size())))];
        const SceneObject* place = RandomLocation().Get();
        SceneObject* copy = picked.Copy();
        // A copy still in use costs the whole turn, as no other is drawn. With 3 of 4 copies out,
        // about one turn in four brings somebody in.
        if (!copy || !place || copy->ActiveInHierarchy()) continue;
        const Vec2 at = place->transform.Position();
        picked.Reuse({at.x, at.y, 0}, 0);
        if (auto* customer = copy->GetComponent<Customer>()) customer->ResetObject();
    }
}

}  // namespace simmer
