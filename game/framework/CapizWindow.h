#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace simmer {

class Animator;

// The two capiz window panes and the anahaw leaf that cover a chapter title.
class CapizWindow : public Component {
public:
    static void Describe(TypeBuilder<CapizWindow>& type);

    Ref<Animator> leftWindow;
    Ref<Animator> rightWindow;
    Ref<Animator> anahaw;

    // On: the panes slide in and the leaf enters; off: they slide out and the leaf exits.
    void Display(bool display);
};

}  // namespace simmer
