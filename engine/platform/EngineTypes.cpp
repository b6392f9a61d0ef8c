/*
 * Registers the engine's types by calling one function per module in a fixed order, core first and
 * animation last; keep that order when adding one.
 */
#include "engine/platform/EngineTypes.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/data/DataTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"

namespace simmer {

void RegisterEngineTypes() {
    RegisterCoreTypes();
    RegisterDataTypes();
    RegisterAudioTypes();
    RegisterRenderTypes();
    RegisterPhysicsTypes();
    RegisterUiTypes();
    RegisterAnimationTypes();
}

}  // namespace simmer
