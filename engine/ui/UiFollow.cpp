#include "engine/ui/UiFollow.h"

#include "engine/data/TypeBuilder.h"
#include "engine/render/Camera.h"

namespace simmer {

void UiFollow::Describe(TypeBuilder<UiFollow>& type) {
    type.Field("target", &UiFollow::target).Field("worldOffset", &UiFollow::worldOffset);
}

// Placed as it shows, so its first frame is drawn in place too.
void UiFollow::OnEnable() { Place(); }

// After every move of the frame, before the frame is drawn.
void UiFollow::AfterUpdate() { Place(); }

void UiFollow::Place() {
    const SceneObject* followed = target.Get();
    for (SceneObject* p = Owner().Parent(); !followed && p; p = p->Parent()) {
        if (!p->transform.IsLaidOut()) followed = p;
    }
    const Camera* camera = Camera::Primary();
    if (!followed || !camera) return;
    GetTransform().SetPosition(camera->WorldToScreen(followed->transform.Position() + worldOffset));
}

}  // namespace simmer
