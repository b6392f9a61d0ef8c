#pragma once

#include "engine/core/Ref.h"

namespace simmer {

class Image;
template <class T>
class TypeBuilder;

// The five zones along a marker's path, drawn as nested filled bars: each
// image's fill is the upper limit of its zone, as a share of the path.
struct PromptAreas {
    static void Describe(TypeBuilder<PromptAreas>& type);

    Ref<Image> Awful;
    Ref<Image> Bad;
    Ref<Image> Good;
    Ref<Image> Great;
    Ref<Image> Perfect;
};

}  // namespace simmer
