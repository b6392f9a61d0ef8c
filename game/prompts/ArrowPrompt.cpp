/*
 * Exposes the swipe direction, None unless set, as the arrow's only described field.
 */
#include "game/prompts/ArrowPrompt.h"

#include "engine/data/TypeBuilder.h"

namespace simmer {

void ArrowPrompt::Describe(TypeBuilder<ArrowPrompt>& type) { type.Field("SwipeDirection", &ArrowPrompt::SwipeDirection); }

}  // namespace simmer
