#include "game/worldmap/MapCamera.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

namespace simmer {

void MapCamera::Describe(TypeBuilder<MapCamera>& type) {
    type.Field("target", &MapCamera::target)
        .Field("minY", &MapCamera::minY)
        .Field("maxY", &MapCamera::maxY)
        .Field("followRate", &MapCamera::followRate)
        .Faults(&MapCamera::AuthoredFaults);
}

std::vector<std::string> MapCamera::AuthoredFaults() const {
    std::vector<std::string> faults;
    if (!target) faults.emplace_back("No target to follow");
    if (!GetComponent<Camera>()) faults.emplace_back("No Camera on this object; a drag cannot be measured in the world");
    if (minY > maxY) faults.push_back(Log::Format("minY {0} lies beyond maxY {1}", minY, maxY));
    if (followRate <= 0) faults.push_back(Log::Format("followRate is {0}; it must be above 0 to follow", followRate));
    return faults;
}

void MapCamera::Start() {
    SnapToTarget();
}

void MapCamera::SnapToTarget() {
    const SceneObject* followed = target.Get();
    if (!followed) return;
    lastTarget = followed->transform.Position();
    following = true;
    SetY(lastTarget.y);
}

void MapCamera::SetY(float y) {
    Transform& transform = GetTransform();
    const Vec2 place{transform.Position().x, ClampedY(y)};
    if (place != transform.Position()) transform.SetPosition(place);
}

// A press on a control is the control's; one on the map becomes a drag once it
// has moved past the tap's allowance, and then the map stays under the finger.
void MapCamera::UpdateDrag() {
    const Vec2 pointer = Input::MousePosition();
    if (Input::MousePressed(0) && !EventSystem::UiTargetAt(pointer)) {
        pressed = true;
        dragging = false;
        pressPoint = pointer;
        pressY = GetTransform().Position().y;
    }
    if (!Input::MouseHeld(0)) {
        pressed = dragging = false;
        return;
    }
    if (!pressed) return;
    if (!dragging && IsDrag(pressPoint, pointer)) dragging = true;
    if (!dragging) return;
    const Camera* camera = GetComponent<Camera>();
    if (!camera) return;
    following = false;
    SetY(pressY - (pointer.y - pressPoint.y) / camera->PixelsPerUnit());
}

// After the character has moved for the frame. A look around by drag holds
// until the character sets off again.
void MapCamera::AfterUpdate() {
    UpdateDrag();
    const SceneObject* followed = target.Get();
    if (!followed || dragging) return;
    const Vec2 at = followed->transform.Position();
    if (at != lastTarget) following = true;
    lastTarget = at;
    if (!following) return;
    const float y = GetTransform().Position().y;
    const float goal = ClampedY(at.y);
    const float left = (y - goal) * std::exp(-followRate * Time::DeltaTime());
    // Within half a pixel it is there: the glide ends rather than creeping on.
    SetY(std::abs(left) < 0.5f ? goal : goal + left);
}

}  // namespace simmer
