#include "game/worldmap/WaypointUI.h"

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/framework/SceneData.h"
#include "game/worldmap/Waypoint.h"

namespace simmer {

void WaypointUI::Describe(TypeBuilder<WaypointUI>& type) {
    // OnWaypointArrival is not authored: the map manager listens to it from code.
    type.Field("waypointNameText", &WaypointUI::waypointNameText)
        .Field("labelOffset", &WaypointUI::labelOffset)
        .Method("InvokeOnWaypointArrival", &WaypointUI::InvokeOnWaypointArrival);
}

void WaypointUI::Start() {
    waypoint = GetComponent<Waypoint>();
    Waypoint* own = waypoint.Get();
    if (!own) {
        Log::Error("{0}: No Waypoint on this object", Name());
        return;
    }
    if (own->Locked()) Owner().SetActive(false);
    if (Text* text = waypointNameText.Get()) text->SetText(own->DisplayName);
}

// The label is drawn on a canvas, in screen units; it is kept under its stop
// wherever the camera looks. What moves is the text with whatever frames it
// (its topmost laid-out parent), so that a plate behind it goes along.
void WaypointUI::AfterUpdate() {
    Text* text = waypointNameText.Get();
    const Camera* camera = Camera::Primary();
    if (!text || !camera || !text->GetTransform().IsLaidOut()) return;
    Transform* label = &text->GetTransform();
    for (SceneObject* o = text->Owner().Parent(); o && o->transform.IsLaidOut(); o = o->Parent()) label = &o->transform;
    const Vec2 place = camera->WorldToScreen(GetTransform().Position()) + labelOffset;
    if (label->Position() != place) label->SetPosition(place);
}

void WaypointUI::InvokeOnWaypointArrival() {
    if (!waypoint) waypoint = GetComponent<Waypoint>();  // also before its first frame
    Waypoint* own = waypoint.Get();
    OnWaypointArrival.Invoke(own ? own->StageScene : nullptr);
}

}  // namespace simmer
