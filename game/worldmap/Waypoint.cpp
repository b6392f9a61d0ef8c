/*
 * Holds one stop's links and its glow. Start tags the object, which is how PathManager's search
 * for the closest waypoint recognises it, and keeps the renderer's sprite. Trigger contacts on the
 * character layer are counted: an arrival puts the glow sprite on, and the last character to leave
 * brings the kept sprite back.
 */
#include "game/worldmap/Waypoint.h"

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/SceneData.h"
#include "game/worldmap/WorldMapTypes.h"

namespace simmer {

void Waypoint::Describe(TypeBuilder<Waypoint>& type) {
    type.Field("GlowSprite", &Waypoint::GlowSprite)
        .Field("DisplayName", &Waypoint::DisplayName)
        .Field("StageScene", &Waypoint::StageScene)
        .Field("Neighbors", &Waypoint::Neighbors)
        .Field("LeadsToStage", &Waypoint::LeadsToStage)
        .Field("Locked", &Waypoint::Locked, &Waypoint::SetLocked)
        .Method("SetLocked", &Waypoint::SetLocked)
        .Faults(&Waypoint::AuthoredFaults);
}

std::vector<std::string> Waypoint::AuthoredFaults() const {
    std::vector<std::string> faults;
    // Neither kind of link stops a route: the search skips an empty one, and finds the waypoint
    // itself already among those reached.
    for (std::size_t i = 0; i < Neighbors.size(); ++i) {
        const Waypoint* neighbor = Neighbors[i].Get();
        if (!neighbor) {
            faults.push_back(Log::Format("Neighbor {0} is missing; the route search leaves it out", i));
        } else if (neighbor == this) {
            faults.push_back(Log::Format("Neighbor {0} is the waypoint itself; the route search leaves it out", i));
        }
    }
    if (LeadsToStage && !StageScene && !locked) faults.emplace_back("No stage scene; arriving here selects no stage");
    return faults;
}

void Waypoint::Start() {
    Owner().tag = kTag;
    spriteRenderer = GetComponent<SpriteRenderer>();
    // Read once here, so a sprite given to the renderer later is replaced when the glow ends.
    if (SpriteRenderer* renderer = spriteRenderer.Get()) currentSprite = renderer->sprite;
}

// Glows while any walking character stands on it, so one walking off leaves it lit for another still there.
void Waypoint::OnTriggerEnter(Collider2D& other) {
    if (other.Owner().layer != kCharacterLayer) return;
    // Counted even without a renderer or glow sprite, so that exits stay matched.
    ++charactersTouching;
    SpriteRenderer* renderer = spriteRenderer.Get();
    if (renderer && GlowSprite) renderer->sprite = GlowSprite;
}

void Waypoint::OnTriggerExit(Collider2D& other) {
    // An exit with no counted entry is ignored: a count of -1 would put the glow out while a
    // second character still stood here.
    if (other.Owner().layer != kCharacterLayer || charactersTouching == 0) return;
    if (--charactersTouching > 0) return;
    if (SpriteRenderer* renderer = spriteRenderer.Get()) renderer->sprite = currentSprite;
}

}  // namespace simmer
