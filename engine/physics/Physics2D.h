#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RayHit.h"

namespace simmer {

class Collider2D;
class SceneObject;

// The run's 2D physics world (Box2D underneath). Each physics step it follows
// the transforms of the enabled colliders, moves simulated bodies (which
// colliders without one stop as walls do, never pushed themselves), and
// delivers trigger enter, stay and exit calls to the components of both
// objects of every touching pair in which at least one collider is a trigger.
// Queries see the transforms as they are when asked.
class Physics2D {
public:
    // World units per second squared.
    static Vec2 Gravity();
    static void SetGravity(Vec2 gravity);

    // The nearest collider along the ray within `distance`, triggers included.
    static RayHit CastRay(Vec2 origin, Vec2 direction, float distance, int layerMask = LayerMask::kEverything);
    // Colliders overlapping `collider` (which must be enabled on an active object).
    static std::vector<Collider2D*> FindOverlaps(const Collider2D& collider, int layerMask = LayerMask::kEverything,
                                                    bool includeTriggers = true);
    // Colliders containing the point, topmost (latest in scene and hierarchy order) first.
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point, int layerMask = LayerMask::kEverything);
    // The object of the topmost collider under a press: UI colliders take its
    // screen point, world colliders the world point the camera sees there.
    static SceneObject* PointerTarget(Vec2 screenPoint, Vec2 worldPoint);

    // One physics step of `deltaTime` seconds; the engine's physics phase calls it.
    static void Step(float deltaTime);
    // Brings the trigger contacts of one collider up to where it is now, without
    // waiting for the next step: the enter and exit calls that step would make for
    // it are made at once, and the step then carries on from there. Contacts of
    // other colliders wait for the step.
    static void UpdateContacts(const Collider2D& collider);

    // Used by Collider2D as it is enabled and disabled; disabling ends its contacts at once.
    static void Register(Collider2D& collider);
    static void Unregister(Collider2D& collider);
};

}  // namespace simmer
