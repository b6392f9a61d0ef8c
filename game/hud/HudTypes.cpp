/*
 * Registers the HUD's data and component types with the TypeRegistry in a single call. A type
 * added to the HUD needs both its header above and its own line in RegisterHudTypes, since the
 * list is written out by hand.
 */
#include "game/hud/HudTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/hud/AmountCounter.h"
#include "game/hud/DialogueHint.h"
#include "game/hud/DialogueHintDisplay.h"
#include "game/hud/DialogueHintManager.h"
#include "game/hud/Duration.h"
#include "game/hud/ObjectiveDisplay.h"
#include "game/hud/PauseMenu.h"
#include "game/hud/ObjectiveItemDisplay.h"
#include "game/hud/ObjectiveItemUI.h"
#include "game/hud/ProgressBar.h"
#include "game/hud/ProgressMeter.h"
#include "game/hud/ProgressMeterSection.h"
#include "game/hud/Timer.h"
#include "game/hud/TaskUI.h"
#include "game/hud/TimerUI.h"
#include "game/hud/Timeskip.h"

namespace simmer {

void RegisterHudTypes() {
    // DialogueHint is a plain struct and not a Component, yet it is registered the same way: like
    // the components, it declares a static Describe that takes a TypeBuilder of its own type.
    TypeRegistry::Register<DialogueHint>();
    TypeRegistry::Register<DialogueHintDisplay>();
    TypeRegistry::Register<DialogueHintManager>();
    TypeRegistry::Register<ObjectiveDisplay>();
    TypeRegistry::Register<PauseMenu>();
    TypeRegistry::Register<ObjectiveItemDisplay>();
    TypeRegistry::Register<ObjectiveItemUI>();
    TypeRegistry::Register<ProgressBar>();
    TypeRegistry::Register<AmountCounter>();
    TypeRegistry::Register<ProgressMeter>();
    TypeRegistry::Register<ProgressMeterSection>();
    TypeRegistry::Register<Timeskip>();
    TypeRegistry::Register<Timer>();
    TypeRegistry::Register<TimerUI>();
    TypeRegistry::Register<Duration>();
    TypeRegistry::Register<TaskUI>();
}

}  // namespace simmer
