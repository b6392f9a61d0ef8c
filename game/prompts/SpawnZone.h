#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RunLocal.h"
#include "game/framework/FloatRange.h"

namespace simmer {

class PoolManager;
class Template;
class UiRect;

// A region of the screen that pools prompt templates and shows one of them,
// at a random point of itself or where the template puts it.
class SpawnZone : public Component {
public:
    static void Describe(TypeBuilder<SpawnZone>& type);

    std::vector<Template*> promptPrefab;
    int poolSize = 3;
    bool randomSpawnPoint = false;
    FloatRange horizontalRange;
    FloatRange verticalRange;

    // A uniformly random point of the zone, in the units of its own anchored position
    // (its parent's frame).
    Vec2 spawnPoint() const;
    void Spawn();

    std::vector<std::string> AuthoredFaults() const;

    void Start() override;

private:
    Ref<UiRect> rect;
    bool usable = false;

    static RunLocal<Ref<PoolManager>> poolManager;
};

}  // namespace simmer
