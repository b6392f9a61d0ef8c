#include "game/worldmap/PathManager.h"

#include <algorithm>
#include <cstdint>
#include <queue>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/TypeBuilder.h"
#include "engine/physics/Collider2D.h"
#include "game/worldmap/Waypoint.h"

namespace simmer {

void PathManager::Describe(TypeBuilder<PathManager>& type) {
    type.Field("MoveSpeed", &PathManager::MoveSpeed)
        .Field("startNode", &PathManager::startNode)
        .Faults(&PathManager::AuthoredFaults);
}

std::vector<std::string> PathManager::AuthoredFaults() const {
    if (MoveSpeed > 0) return {};
    return {Log::Format("MoveSpeed is {0}; it must be above 0 for the character to walk", MoveSpeed)};
}

void PathManager::Start() {
    // The home waypoint neither answers taps nor glows.
    if (SceneObject* home = startNode.Get()) {
        if (auto* collider = home->GetComponent<Collider2D>()) collider->SetEnabled(false);
    }
}

namespace {
// Active objects tagged as waypoints, in scene and hierarchy order.
void CollectWaypoints(SceneObject& object, std::vector<Waypoint*>& out) {
    if (!object.ActiveSelf()) return;
    if (object.tag == Waypoint::kTag) {
        if (auto* waypoint = object.GetComponent<Waypoint>()) out.push_back(waypoint);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectWaypoints(*object.GetChild(i), out);
}
}  // namespace

Waypoint* PathManager::FindClosestWaypoint(Vec2 target) {
    std::vector<Waypoint*> waypoints;
    for (std::size_t s = 0; s < SceneManager::SceneCount(); ++s) {
        Scene* scene = SceneManager::GetSceneAt(s);
        for (std::size_t r = 0; r < scene->RootCount(); ++r) CollectWaypoints(*scene->GetRoot(r), waypoints);
    }
    Waypoint* closest = nullptr;
    float best = 0;
    for (Waypoint* waypoint : waypoints) {
        const float distance = (waypoint->GetTransform().Position() - target).SqrLength();
        if (!closest || distance < best) {
            closest = waypoint;
            best = distance;
        }
    }
    if (!closest) Log::Info("Closest waypoint is null.");
    return closest;
}

// A best-first search of the A* family over the one-way links: the key of a
// waypoint is the length of the way found to it plus the straight-line distance
// from it to the goal. The first way found to a waypoint is final: once it is in
// the open set or closed it is never re-opened or improved, so a long detour
// found first is kept. The open set is a binary heap ordered by key and then by
// the order in which waypoints were found, so equal keys leave first in, first out.
std::vector<Waypoint*> PathManager::FindRoute(Waypoint& start, Waypoint& goal) {
    struct Open {
        float key;
        std::uint64_t found;
        Waypoint* waypoint;
    };
    auto leavesLater = [](const Open& a, const Open& b) { return a.key != b.key ? a.key > b.key : a.found > b.found; };
    std::priority_queue<Open, std::vector<Open>, decltype(leavesLater)> open(leavesLater);
    std::unordered_set<const Waypoint*> openOrClosed;
    std::uint64_t found = 0;
    const Vec2 goalPosition = goal.GetTransform().Position();

    start.SetPrevious(nullptr);
    start.SetDistance(0);
    open.push({0, found++, &start});
    openOrClosed.insert(&start);
    Waypoint* last = nullptr;
    while (!open.empty()) {
        last = open.top().waypoint;
        open.pop();
        if (last == &goal) break;
        const Vec2 here = last->GetTransform().Position();
        for (const Ref<Waypoint>& link : last->Neighbors) {
            Waypoint* next = link.Get();
            // A missing link (its waypoint reports it) and a hidden stop lead nowhere.
            if (!next || !next->Owner().ActiveInHierarchy()) continue;
            if (!openOrClosed.insert(next).second) continue;
            const Vec2 there = next->GetTransform().Position();
            next->SetPrevious(last);
            next->SetDistance(last->Distance() + Vec2::Distance(here, there));
            open.push({next->Distance() + Vec2::Distance(there, goalPosition), found++, next});
        }
    }
    if (last != &goal) return {};
    std::vector<Waypoint*> route;
    for (Waypoint* w = &goal; w; w = w == &start ? nullptr : w->Previous()) route.push_back(w);
    std::reverse(route.begin(), route.end());
    return route;
}

bool PathManager::NavigateTo(Vec2 destination) {
    // The new route starts from where the character stands, not from the segment it was on.
    DropRoute();
    Waypoint* start = FindClosestWaypoint(GetTransform().Position());
    if (!start) return false;
    Waypoint* goal = FindClosestWaypoint(destination);
    if (!goal) return false;
    lastNode = goal;
    const std::vector<Waypoint*> route = FindRoute(*start, *goal);
    if (route.empty()) {
        Log::Info("No route from {0} to {1}: the one-way links from {0} do not lead there", start->Name(), goal->Name());
        return false;
    }
    // Pushed from the goal back: the walk runs from the character straight to the
    // route's second waypoint, then on from stop to stop.
    for (std::size_t i = route.size() - 1; i > 0; --i) currentPath.push(route[i]->GetTransform().Position());
    // Already at the closest stop: it still steps onto it, so that it stands exactly there.
    if (route.size() == 1) currentPath.push(goal->GetTransform().Position());
    currentPath.push(GetTransform().Position());
    return true;
}

void PathManager::Stop() { DropRoute(); }

void PathManager::DropRoute() {
    currentPath = {};
    moveTimeTotal = 0;
    moveTimeCurrent = 0;
}

void PathManager::Update() {
    if (currentPath.empty()) return;
    if (moveTimeCurrent < moveTimeTotal) {
        moveTimeCurrent = std::min(moveTimeCurrent + Time::DeltaTime(), moveTimeTotal);
        const float t = math::ClampUnit(moveTimeCurrent / moveTimeTotal);
        // A segment ends on its point exactly, so that arrival can be told by position.
        const Vec2 to = currentPath.top();
        GetTransform().SetPosition(t >= 1 ? to : Vec2::Lerp(currentWaypointPosition, to, t));
        return;
    }
    currentWaypointPosition = currentPath.top();
    currentPath.pop();
    if (currentPath.empty()) {
        DropRoute();
        return;
    }
    moveTimeCurrent = 0;
    moveTimeTotal = MoveSpeed > 0 ? Vec2::Distance(currentWaypointPosition, currentPath.top()) / MoveSpeed : 0;
}

std::vector<Vec2> PathManager::RemainingRoute() const {
    std::vector<Vec2> points;
    auto copy = currentPath;
    for (; !copy.empty(); copy.pop()) points.push_back(copy.top());
    return points;
}

}  // namespace simmer
