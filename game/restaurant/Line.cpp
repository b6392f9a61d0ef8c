/*
 * Makes a spot's Index reachable by name through the type builder.
 */
#include "game/restaurant/Line.h"

#include "engine/data/TypeBuilder.h"

namespace simmer {

void Line::Describe(TypeBuilder<Line>& type) { type.Field("Index", &Line::Index); }

}  // namespace simmer
