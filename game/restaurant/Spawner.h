#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "game/framework/ObjectInstance.h"

namespace simmer {

class Template;

// Makes its pooled copies once, before its first frame, then every Intervals
// seconds tries to bring one back: a copy picked at random, if it is not in
// use, appears at a random spawn location and starts a new visit.
class Spawner : public Component {
public:
    static void Describe(TypeBuilder<Spawner>& type);

    std::vector<Ref<SceneObject>> SpawnLocations;
    float Intervals = 1;
    int NumberOfObjects = 1;
    std::vector<Template*> PooledObject;
    std::vector<Ref<SceneObject>> PooledObjectList;

    std::vector<std::string> AuthoredFaults() const;

    void Start() override;

private:
    Routine Spawn();
    Ref<SceneObject> RandomLocation();

    std::vector<ObjectInstance> instances;  // beside PooledObjectList
    int index = 0;
    int spawnLocationIndex = 0;
};

}  // namespace simmer
