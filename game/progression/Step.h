#pragma once

#include "engine/core/Component.h"

namespace simmer {

class SceneData;

// One step icon of a recipe overview: its scene, best rating, and whether it is open and current.
class Step : public Component {
public:
    static void Describe(TypeBuilder<Step>& type);

    SceneData* StageScene = nullptr;
    int Rating = 0;
    bool Locked = false;
    bool Current = false;
};

}  // namespace simmer
