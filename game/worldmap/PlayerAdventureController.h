#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace simmer {

class Animator;
class Body2D;
class Camera;
class Direction;

// A character that walks left and right along the ground to where the player taps.
class PlayerAdventureController : public Component {
public:
    static void Describe(TypeBuilder<PlayerAdventureController>& type);

    float Speed = 0;    // world units per second
    int LayerMask = 0;  // the layers a tap can hit
    float minX = 0;
    float maxX = 0;
    Ref<Camera> MainCamera;

    void EnableAction() { canAct = true; }
    // Held (while a conversation runs, say), the character also stops where it
    // is: a walk begun before would otherwise go on under the conversation.
    void DisableAction();
    bool CanAct() const { return canAct; }
    // Where the character is walking to; only its x counts.
    Vec2 TargetPosition() const { return targetPos; }

    std::vector<std::string> AuthoredFaults() const;

    void Start() override;
    void Update() override;
    void PhysicsStep() override;

private:
    Vec2 targetPos;
    bool canAct = true;
    Ref<Direction> direction;
    Ref<Body2D> body;
    Ref<Animator> animator;
};

}  // namespace simmer
