/*
 * Enters the input components, and the swipe record they pass around, in the type registry, one
 * call per type.
 */
#include "game/input/InputTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/input/CircleGestureDetector.h"
#include "game/input/ImageOnTap.h"
#include "game/input/InputHandler.h"
#include "game/input/MicrophoneManager.h"
#include "game/input/SwipeData.h"
#include "game/input/SwipeDetector.h"
#include "game/input/SwipeDirectionListener.h"
#include "game/input/SwipeRenderer.h"
#include "game/input/Swipeable.h"
#include "game/input/TiltDetector.h"

namespace simmer {

// A new described type in this folder needs its own line here. ShakeSensing has none: it is a
// plain helper without fields to describe.
void RegisterInputTypes() {
    // Not a component, but the argument that SwipeDirectionListener's event carries.
    TypeRegistry::Register<SwipeData>();
    TypeRegistry::Register<SwipeDetector>();
    TypeRegistry::Register<InputHandler>();
    TypeRegistry::Register<SwipeDirectionListener>();
    TypeRegistry::Register<SwipeRenderer>();
    TypeRegistry::Register<Swipeable>();
    TypeRegistry::Register<CircleGestureDetector>();
    TypeRegistry::Register<TiltDetector>();
    TypeRegistry::Register<ImageOnTap>();
    TypeRegistry::Register<MicrophoneManager>();
}

}  // namespace simmer
