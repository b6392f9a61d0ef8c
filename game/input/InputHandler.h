#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace simmer {

class SwipeDetector;

// The scene's shared swipe detector. It starts switched off; tasks that read
// swipes switch it on while they need them.
class InputHandler : public Component {
public:
    static void Describe(TypeBuilder<InputHandler>& type);

    simmer::SwipeDetector* SwipeDetector() const { return swipeDetector.Get(); }

    void OnCreate() override;
    void OnDestroy() override;

private:
    Ref<simmer::SwipeDetector> swipeDetector;
};

}  // namespace simmer
