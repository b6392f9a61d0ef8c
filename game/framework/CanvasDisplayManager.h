#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace simmer {

class CanvasGroup;

// Shows or hides a canvas through the canvas group on its object.
class CanvasDisplayManager : public Component {
public:
    static void Describe(TypeBuilder<CanvasDisplayManager>& type);

    // On: visible and taking input; off: invisible and letting input through.
    void Display(bool displayCanvas);

    void OnCreate() override;

private:
    Ref<CanvasGroup> canvasGroup;
};

}  // namespace simmer
