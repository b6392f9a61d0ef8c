#pragma once

#include <stack>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace simmer {

class Waypoint;

// Walks its object along the waypoint network: a route search over the
// waypoints' one-way links, then a walk from point to point at a constant speed.
class PathManager : public Component {
public:
    static void Describe(TypeBuilder<PathManager>& type);

    float MoveSpeed = 5;  // world units per second

    SceneObject* StartNode() const { return startNode.Get(); }
    void SetStartNode(SceneObject* node) { startNode = node; }
    // The goal of the latest route search, where the current walk ends.
    Waypoint* LastNode() const { return lastNode.Get(); }
    void SetLastNode(Waypoint* node) { lastNode = node; }

    // Walks to the waypoint closest to `destination`; false, with the character
    // left where it stands, when there is no waypoint or no route to it.
    bool NavigateTo(Vec2 destination);
    void Stop();
    // The active waypoint closest to `target`; the first of equally close ones.
    static Waypoint* FindClosestWaypoint(Vec2 target);
    // The waypoints of the route from `start` to `goal`, both included; empty when
    // the links do not lead there.
    static std::vector<Waypoint*> FindRoute(Waypoint& start, Waypoint& goal);

    bool IsWalking() const { return !currentPath.empty(); }
    // The points still to visit, the next one first.
    std::vector<Vec2> RemainingRoute() const;

    std::vector<std::string> AuthoredFaults() const;

    void Start() override;
    void Update() override;

private:
    void DropRoute();

    Ref<SceneObject> startNode;
    Ref<Waypoint> lastNode;
    std::stack<Vec2, std::vector<Vec2>> currentPath;
    Vec2 currentWaypointPosition;
    float moveTimeTotal = 0;
    float moveTimeCurrent = 0;
};

}  // namespace simmer
