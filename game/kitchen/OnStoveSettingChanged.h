/*
 * Carries the new heat setting; StoveController raises it after storing a changed one.
 */
#pragma once

#include "engine/events/Event.h"
#include "game/kitchen/HeatSetting.h"

namespace simmer {

class OnStoveSettingChanged : public Event<HeatSetting> {};

}  // namespace simmer
