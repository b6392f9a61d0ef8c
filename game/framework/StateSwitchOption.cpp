/*
 * Registers the two cooking-start switches by name; they are independent flags, so four
 * combinations can be set.
 */
#include "game/framework/StateSwitchOption.h"

#include "engine/data/TypeBuilder.h"

namespace simmer {

void StateSwitchOption::Describe(TypeBuilder<StateSwitchOption>& type) {
    type.Field("continuePreviousState", &StateSwitchOption::continuePreviousState)
        .Field("automaticallySwitchState", &StateSwitchOption::automaticallySwitchState);
}

}  // namespace simmer
