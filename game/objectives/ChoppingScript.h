#pragma once

#include "engine/core/Component.h"

namespace simmer {

// A marker with no behaviour, kept so scenes that name it still load.
class ChoppingScript : public Component {};

}  // namespace simmer
