/*
 * Makes the prompt types known to the type registry in one call, shared bases and plain data
 * included. A further type needs its header included above and a Register line here.
 */
#include "game/prompts/PromptsTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/prompts/ArrowPrompt.h"
#include "game/prompts/InputListener.h"
#include "game/prompts/LinearMarkerController.h"
#include "game/prompts/MarkerController.h"
#include "game/prompts/Prompt.h"
#include "game/prompts/PromptAreas.h"
#include "game/prompts/QuickTimeEventAccelerometer.h"
#include "game/prompts/QuickTimeEventButton.h"
#include "game/prompts/RotatingMarkerController.h"
#include "game/prompts/SpawnZone.h"
#include "game/prompts/SwipeAreaPrompt.h"
#include "game/prompts/TextFeedback.h"
#include "game/prompts/TimerBasedPrompt.h"

namespace simmer {

void RegisterPromptsTypes() {
    // A plain struct and not a component; it is registered for its described fields.
    TypeRegistry::Register<PromptAreas>();
    TypeRegistry::Register<InputListener>();
    TypeRegistry::Register<Prompt>();
    TypeRegistry::Register<ArrowPrompt>();
    TypeRegistry::Register<SpawnZone>();
    TypeRegistry::Register<TextFeedback>();
    TypeRegistry::Register<QuickTimeEventButton>();
    TypeRegistry::Register<QuickTimeEventAccelerometer>();
    TypeRegistry::Register<SwipeAreaPrompt>();
    // This class has pure virtual methods, so no object of it can exist by itself. It is
    // registered for the event and methods it describes, and comes before LinearMarkerController,
    // whose Describe names it as base.
    TypeRegistry::Register<MarkerController>();
    TypeRegistry::Register<LinearMarkerController>();
    TypeRegistry::Register<RotatingMarkerController>();
    TypeRegistry::Register<TimerBasedPrompt>();
}

}  // namespace simmer
