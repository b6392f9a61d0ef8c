#pragma once

#include <span>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace simmer {

class Camera;
template <class E>
struct EnumName;

// The root of a UI tree. Canvases draw (and take pointers) in draw order;
// within one, later objects in the hierarchy are drawn on top.
class Canvas : public Component {
public:
    static void Describe(TypeBuilder<Canvas>& type);

    enum class Space { ScreenSpace, CameraSpace };
    Space space = Space::ScreenSpace;
    Ref<Camera> worldCamera;  // camera-space canvases
    int drawOrder = 0;

    // Draws while enabled. A canvas on an object above another one's, enabled or
    // not, takes that one's graphics into its own drawing.
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

std::span<const EnumName<Canvas::Space>> EnumNamesOf(Canvas::Space);

}  // namespace simmer
