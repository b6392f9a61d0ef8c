/*
 * Uses a trigger to show a canvas while something on the character layer is inside, and reports
 * entering, leaving and talking as separate events.
 */
#include "game/worldmap/InteractiveObject.h"

#include "engine/data/TypeBuilder.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Canvas.h"
#include "game/worldmap/WorldMapTypes.h"

namespace simmer {

void InteractiveObject::Describe(TypeBuilder<InteractiveObject>& type) {
    type.Field("OnInteract", &InteractiveObject::OnInteract)
        .Field("OnNPCCollision", &InteractiveObject::OnNPCCollision)
        .Field("OnNPCExit", &InteractiveObject::OnNPCExit)
        .Field("canvas", &InteractiveObject::canvas)
        .Method("Talk", &InteractiveObject::Talk);
}

// Hidden at creation, because the canvas is shown only on entry.
void InteractiveObject::OnCreate() { ShowCanvas(false); }

void InteractiveObject::OnTriggerEnter(Collider2D& other) {
    if (other.Owner().layer != kCharacterLayer) return;
    ShowCanvas(true);
    OnNPCCollision.Invoke();
}

void InteractiveObject::OnTriggerExit(Collider2D& other) {
    // The same layer test as on entry, so that another object leaving does not hide the canvas
    // while the character is still inside.
    if (other.Owner().layer != kCharacterLayer) return;
    ShowCanvas(false);
    OnNPCExit.Invoke();
}

void InteractiveObject::Talk() { OnInteract.Invoke(); }

void InteractiveObject::ShowCanvas(bool shown) {
    if (Canvas* c = canvas.Get()) c->SetEnabled(shown);
}

}  // namespace simmer
