#include "game/objectives/ChoppingScript.h"
