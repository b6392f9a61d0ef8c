#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace simmer {

class SceneData;
class Sprite;
class SpriteRenderer;

// A stop of the world map's network: it leads to a stage, links one way to the
// stops listed as its neighbours, and glows while a walking character touches it.
class Waypoint : public Component {
public:
    static void Describe(TypeBuilder<Waypoint>& type);

    static constexpr const char* kTag = "Waypoint";

    Sprite* GlowSprite = nullptr;
    std::string DisplayName;
    SceneData* StageScene = nullptr;
    std::vector<Ref<Waypoint>> Neighbors;
    // False for a point a walk only passes or ends at (the restaurant's aisles): it needs no stage.
    bool LeadsToStage = true;

    bool Locked() const { return locked; }
    void SetLocked(bool value) { locked = value; }

    // Written by every route search: where it was first reached from, and how far it lies from the start.
    Waypoint* Previous() const { return previous.Get(); }
    void SetPrevious(Waypoint* value) { previous = value; }
    float Distance() const { return distance; }
    void SetDistance(float value) { distance = value; }

    // Missing links, a link to itself, no stage (unless locked: a stop still to come).
    std::vector<std::string> AuthoredFaults() const;

    void Start() override;
    void OnTriggerEnter(Collider2D& other) override;
    void OnTriggerExit(Collider2D& other) override;

private:
    Sprite* currentSprite = nullptr;
    bool locked = false;
    Ref<Waypoint> previous;
    float distance = 0;
    Ref<SpriteRenderer> spriteRenderer;
    int charactersTouching = 0;
};

}  // namespace simmer
