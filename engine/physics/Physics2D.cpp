/*
 * Mirrors each registered collider as a Box2D body, reports trigger contacts to components and
 * answers ray, overlap and point queries. Bodies rest at the origin while their fixtures carry the
 * world-space shape, so a moved object means a rebuilt fixture. Stepping, contact updates and
 * queries therefore sync all fixtures with the transforms first. The set of touching pairs is
 * shared by Step, UpdateContacts and Unregister, which compare against it to decide between enter,
 * stay and exit. Handlers run only after Box2D has finished its own work, so they may switch
 * colliders on or off.
 */
#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RunLocal.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Collider2D.h"

namespace simmer {
namespace {

// Box2D is tuned for sizes of about a metre; the game measures in pixels.
constexpr float kUnitsPerMeter = 100;
// Kilograms of a body the game places by hand, against about one of a 100-unit box.
constexpr float kImmovableMass = 1e6f;

// Positions, velocities and gravity all pass through this pair: 250 units become 2.5 metres and
// back.
b2Vec2 ToB2(Vec2 v) { return {v.x / kUnitsPerMeter, v.y / kUnitsPerMeter}; }
Vec2 FromB2(b2Vec2 v) { return {v.x * kUnitsPerMeter, v.y * kUnitsPerMeter}; }

// Twice the signed area of the triangle o, a, b; positive when the path turns counter-clockwise at
// a.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Convex hull, counter-clockwise; empty when the points enclose no area Box2D accepts.
std::vector<Vec2> Hull(std::vector<Vec2> points) {
    if (points.size() < 3) return {};
    // The chain below needs the points from left to right, with ties in x broken by y.
    std::sort(points.begin(), points.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Vec2> hull(points.size() * 2);
    std::size_t k = 0;
    // First pass, left to right, builds the lower edge. A point that makes no left turn is popped,
    // which also removes duplicates and points lying on a straight edge.
    for (std::size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    // Second pass, right to left, builds the upper edge; t stops it from popping points of the
    // finished lower edge.
    for (std::size_t i = points.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0) --k;
        hull[k++] = points[i - 1];
    }
    // The second pass ends on the starting point again, so the last entry is dropped.
    hull.resize(k > 0 ? k - 1 : 0);
    // Box2D welds points closer than half its slop and refuses slivers.
    const float weld = 0.5f * b2_linearSlop * kUnitsPerMeter;
    // One short edge rejects the whole shape. With Box2D's default slop of 0.005 metres, weld is
    // 0.25 units and the limit is 0.5 units.
    for (std::size_t i = 0; i < hull.size(); ++i) {
        if (Vec2::Distance(hull[i], hull[(i + 1) % hull.size()]) < weld * 2) return {};
    }
    float area = 0;
    // Sums a fan of triangles around the first corner; the result is positive because the hull
    // runs counter-clockwise.
    for (std::size_t i = 1; i + 1 < hull.size(); ++i) area += Cross(hull[0], hull[i], hull[i + 1]) / 2;
    if (hull.size() < 3 || hull.size() > b2_maxPolygonVertices || area < weld * weld) return {};
    return hull;
}

// The link between a collider and its Box2D objects. The b2World owns body and fixture, so erasing
// an entry frees neither. The stored shape is the one the fixture was built from, with polygons
// already reduced to their hull.
struct Entry {
    Collider2D* collider = nullptr;
    Ref<Collider2D> ref;
    b2Body* body = nullptr;
    b2Fixture* fixture = nullptr;
    Collider2D::WorldShape shape;
    bool hasShape = false;
    std::uint64_t order = 0;  // registration order, which keeps call order deterministic
};

using PairKey = std::pair<std::uint64_t, std::uint64_t>;

struct World {
    Vec2 gravity{0, -9.81f * kUnitsPerMeter};
    std::unique_ptr<b2World> world;
    // Keyed by address, so the walking order may differ between runs; touching is keyed by
    // registration numbers instead, which fixes the order of its calls.
    std::map<const Collider2D*, std::unique_ptr<Entry>> entries;
    std::map<PairKey, std::pair<Ref<Collider2D>, Ref<Collider2D>>> touching;
    std::uint64_t nextOrder = 1;

    // The world is created on first use, with whatever gravity was set by then. Callers that can
    // run before a collider has registered test the pointer instead.
    b2World& Get() {
        if (!world) {
            world = std::make_unique<b2World>(ToB2(gravity));
            world->SetAllowSleeping(false);  // hand-moved bodies must keep their contacts current
        }
        return *world;
    }
};
RunLocal<World> state;

std::uint64_t OrderOf(const Collider2D* c) {
    auto it = state->entries.find(c);
    // Real numbers start at 1, so 0 marks a collider that is not registered.
    return it == state->entries.end() ? 0 : it->second->order;
}
PairKey KeyOf(const Collider2D* a, const Collider2D* b) {
    const std::uint64_t x = OrderOf(a);
    const std::uint64_t y = OrderOf(b);
    // The smaller number goes first, so a pair has one key whichever side is named first: 7 and 3
    // give (3, 7).
    return x < y ? PairKey{x, y} : PairKey{y, x};
}

Collider2D* ColliderOf(b2Fixture* fixture) { return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer); }

void DropFixture(Entry& e) {
    if (e.fixture) e.body->DestroyFixture(e.fixture);
    e.fixture = nullptr;
    // Clearing this makes the next Sync build a fixture even if the shape is the same as before.
    e.hasShape = false;
}

// Bodies stay at the origin and their fixtures are built in world units.
void PutBack(Entry& e) {
    // The fixture already holds the full world position, so leaving the body displaced would count
    // the movement twice.
    e.body->SetTransform(b2Vec2(0, 0), 0);
    e.body->SetLinearVelocity(b2Vec2(0, 0));
}

// Brings the Box2D fixture in line with the collider's current shape and flags.
void Sync(Entry& e) {
    Collider2D::WorldShape shape;
    if (!e.collider->BuildWorldShape(shape)) {
        DropFixture(e);
        return;
    }
    if (!shape.circle) {
        // Reduced before the comparison below, because the stored shape is a hull too; raw points
        // could differ from it in order and force a rebuild on every sync.
        shape.points = Hull(std::move(shape.points));
        if (shape.points.empty()) {
            DropFixture(e);
            return;
        }
    }
    const bool sensorChanged = e.fixture && e.fixture->IsSensor() != e.collider->isTrigger;
    if (e.hasShape && shape == e.shape && !sensorChanged) {
        // The shape is built where the object is, so a body the solver pushed goes back.
        if (e.body->GetPosition() != b2Vec2(0, 0)) PutBack(e);
        return;
    }
    // A simulated object lands here after it has moved: its shape now includes the movement, so
    // the new fixture takes it over and the body returns to the origin.
    DropFixture(e);
    PutBack(e);
    b2PolygonShape polygon;
    b2CircleShape circle;
    b2FixtureDef def;
    if (shape.circle) {
        circle.m_p = ToB2(shape.center);
        circle.m_radius = shape.radius / kUnitsPerMeter;
        def.shape = &circle;
    } else {
        std::vector<b2Vec2> points;
        for (Vec2 p : shape.points) points.push_back(ToB2(p));
        polygon.Set(points.data(), static_cast<int32>(points.size()));
        def.shape = &polygon;
    }
    def.isSensor = e.collider->isTrigger;
    // At this density a box of 100 by 100 units, one square metre, weighs one kilogram once Step
    // resets the mass.
    def.density = 1;
    // ColliderOf reads this back to get from a Box2D contact or query result to the collider.
    def.userData.pointer = reinterpret_cast<uintptr_t>(e.collider);
    e.fixture = e.body->CreateFixture(&def);
    e.shape = std::move(shape);
    e.hasShape = true;
}

void SyncAll() {
    // BuildWorldShape runs inside this walk, so an override must not disable its own collider:
    // that would erase the entry being visited.
    for (auto& [collider, entry] : state->entries) Sync(*entry);
}

// A layer outside 0 to 31 has an empty bit, so its objects fail this test even with kEverything.
bool Passes(const Collider2D& c, int layerMask) { return LayerMask::Contains(layerMask, c.Owner().layer); }

// Position of an object in drawing order: scene, then sibling indices from the root.
std::vector<std::size_t> DrawOrder(const SceneObject& object) {
    // Collected from the object up to its scene, then reversed. Child 1 of root 2 in scene 0 gives
    // {0, 2, 1}, which compares greater than its parent's {0, 2}, so children count as drawn above
    // their parents.
    std::vector<std::size_t> path;
    for (const SceneObject* o = &object; o; o = o->Parent()) path.push_back(o->SiblingIndex());
    std::size_t sceneIndex = 0;
    for (std::size_t i = 0; i < SceneManager::SceneCount(); ++i) {
        if (SceneManager::GetSceneAt(i) == &object.GetScene()) sceneIndex = i;
    }
    path.push_back(sceneIndex);
    std::reverse(path.begin(), path.end());
    return path;
}

// Calls the trigger method of each live component on self's object; kind 0 is enter, 1 is stay and
// 2 is exit.
void Deliver(Collider2D& self, Collider2D& other, int kind) {
    SceneObject& owner = self.Owner();
    // A scene being unloaded hears nothing more: its contacts end with it.
    if (!owner.ActiveInHierarchy() || !owner.GetScene().IsLoaded()) return;
    // The list is taken before the first call because a handler may add or remove components. Each
    // reference, and the other collider, is looked up again before it is used.
    std::vector<Ref<Component>> targets;
    for (std::size_t i = 0; i < owner.ComponentCount(); ++i) targets.emplace_back(owner.GetComponentAt(i));
    Ref<Collider2D> otherRef(&other);
    for (auto& ref : targets) {
        Component* c = ref.Get();
        Collider2D* o = otherRef.Get();
        if (!c || !o || !c->IsLive()) continue;
        if (kind == 0)
            c->OnTriggerEnter(*o);
        else if (kind == 1)
            c->OnTriggerStay(*o);
        else
            c->OnTriggerExit(*o);
    }
}

void DeliverBoth(Ref<Collider2D>& a, Ref<Collider2D>& b, int kind) {
    if (a.Get() && b.Get()) Deliver(*a.Get(), *b.Get(), kind);
    // Checked afresh, since the handlers of the first call may have destroyed either side.
    if (a.Get() && b.Get()) Deliver(*b.Get(), *a.Get(), kind);
}

// The other fixtures whose shapes overlap `own`'s, in the order the broad phase finds them.
std::vector<b2Fixture*> Touching(b2World& world, const b2Fixture* own) {
    struct Callback : b2QueryCallback {
        const b2Fixture* own;
        std::vector<b2Fixture*> found;
        bool ReportFixture(b2Fixture* f) override {
            // The query only finds fixtures whose bounding boxes are near, so the real shapes are
            // tested here. Child index 0 is enough because circles and polygons have a single
            // child.
            if (f != own && b2TestOverlap(own->GetShape(), 0, f->GetShape(), 0, own->GetBody()->GetTransform(),
                                          f->GetBody()->GetTransform())) {
                found.push_back(f);
            }
            // Returning true keeps the query going to the next candidate.
            return true;
        }
    } callback;
    callback.own = own;
    world.QueryAABB(&callback, own->GetAABB(0));
    return std::move(callback.found);
}

}  // namespace

Vec2 Physics2D::Gravity() { return state->gravity; }

void Physics2D::SetGravity(Vec2 gravity) {
    state->gravity = gravity;
    // Before the world exists the stored value is enough, as Get passes it on at creation.
    if (state->world) state->world->SetGravity(ToB2(gravity));
}

void Physics2D::Register(Collider2D& collider) {
    World& w = *state;
    // Registering twice keeps the first entry and its order number.
    if (w.entries.count(&collider)) return;
    auto entry = std::make_unique<Entry>();
    entry->collider = &collider;
    entry->ref = Ref<Collider2D>(&collider);
    entry->order = w.nextOrder++;
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.gravityScale = 0;
    // Rotation is built into the fixture's points from the transform, so the solver must not turn
    // the body as well.
    def.fixedRotation = true;
    entry->body = w.Get().CreateBody(&def);
    Sync(*entry);
    w.entries.emplace(&collider, std::move(entry));
}

void Physics2D::Unregister(Collider2D& collider) {
    World& w = *state;
    auto it = w.entries.find(&collider);
    if (it == w.entries.end()) return;
    const std::uint64_t order = it->second->order;
    // Body and entry go before any handler runs, so queries made from an exit handler no longer
    // find this collider.
    w.world->DestroyBody(it->second->body);
    w.entries.erase(it);
    // Its contacts end now, while both sides still exist.
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> ended;
    // Pairs are gathered first and reported afterwards, because a handler may change this map
    // while it is being walked.
    for (auto p = w.touching.begin(); p != w.touching.end();) {
        if (p->first.first == order || p->first.second == order) {
            ended.push_back(p->second);
            p = w.touching.erase(p);
        } else {
            ++p;
        }
    }
    for (auto& [a, b] : ended) DeliverBoth(a, b, 2);
}

// Advances the simulation by deltaTime seconds, moves simulated objects and then reports trigger
// changes. Does nothing until a first collider has created the world.
void Physics2D::Step(float deltaTime) {
    World& w = *state;
    if (!w.world) return;
    SyncAll();
    // Colliders without a simulated body are where the game puts them, but all
    // bodies are dynamic (Box2D gives trigger contacts only with a dynamic body
    // in the pair): they are made so heavy that what they touch gives way, and
    // whatever the solver still moved of them is undone after the step.
    b2MassData immovable;
    immovable.mass = kImmovableMass;
    immovable.center = b2Vec2(0, 0);
    immovable.I = 0;
    for (auto& [collider, entry] : w.entries) {
        const Body2D* body = collider->GetComponent<Body2D>();
        const bool simulated = body && body->Simulated();
        if (simulated)
            entry->body->ResetMassData();
        else
            entry->body->SetMassData(&immovable);
        entry->body->SetGravityScale(simulated ? body->gravityScale : 0);
        // Velocity is loaded from the component each step and written back afterwards, so a value
        // the game sets in between takes effect.
        entry->body->SetLinearVelocity(simulated ? ToB2(body->velocity) : b2Vec2(0, 0));
        entry->body->SetAngularVelocity(0);
    }
    // The 8 and 3 are Box2D's velocity and position iterations.
    w.world->Step(deltaTime, 8, 3);

    // Simulated bodies move their objects; the others stay where the game put them.
    for (auto& [collider, entry] : w.entries) {
        Body2D* body = collider->GetComponent<Body2D>();
        if (!body || !body->Simulated()) {
            PutBack(*entry);
            continue;
        }
        body->velocity = FromB2(entry->body->GetLinearVelocity());
        // The body started at the origin, so its position now is the distance moved: (0, -0.05)
        // metres means 5 units down.
        const Vec2 moved = FromB2(entry->body->GetPosition());
        if (moved == Vec2{}) continue;
        Transform& t = collider->GetTransform();
        // The fixture stays where the body took it until the next sync rebuilds it there.
        t.SetPosition(t.Position() + moved);
    }

    std::map<PairKey, std::pair<Ref<Collider2D>, Ref<Collider2D>>> now;
    for (b2Contact* c = w.world->GetContactList(); c; c = c->GetNext()) {
        // Box2D also lists contacts whose bounding boxes overlap while the shapes do not.
        if (!c->IsTouching()) continue;
        Collider2D* a = ColliderOf(c->GetFixtureA());
        Collider2D* b = ColliderOf(c->GetFixtureB());
        // Two solid colliders push each other but cause no trigger calls; one trigger in the pair
        // is enough.
        if (!a->isTrigger && !b->isTrigger) continue;
        if (&a->Owner() == &b->Owner()) continue;
        // Puts the earlier registered collider first, which makes it the first to be told.
        if (OrderOf(a) > OrderOf(b)) std::swap(a, b);
        now.emplace(KeyOf(a, b), std::pair{Ref<Collider2D>(a), Ref<Collider2D>(b)});
    }
    std::vector<std::pair<std::pair<Ref<Collider2D>, Ref<Collider2D>>, int>> calls;
    // Exits are queued before enters and stays. If 1-2 and 2-3 were touching and now 2-3 and 2-4
    // are, the calls are exit 1-2, stay 2-3, enter 2-4.
    for (auto& [key, pair] : w.touching) {
        if (!now.count(key)) calls.push_back({pair, 2});
    }
    for (auto& [key, pair] : now) calls.push_back({pair, w.touching.count(key) ? 1 : 0});
    // Stored before the calls, so that a collider disabled by a handler finds its new pairs here
    // and ends them.
    w.touching = std::move(now);
    // The calls may switch colliders off; those end their own pairs as they go.
    for (auto& [pair, kind] : calls) {
        if (!pair.first.Get() || !pair.second.Get()) continue;
        // A pair missing by now was ended by an earlier handler and has had its exit, so an enter
        // or stay would come too late. Exits are exempt because their pairs have already left the
        // map.
        if (kind != 2 && !w.touching.count(KeyOf(pair.first.Get(), pair.second.Get()))) continue;
        DeliverBoth(pair.first, pair.second, kind);
    }
}

// Refreshes the trigger pairs of one collider without advancing the simulation. It reports enters
// and exits but no stays, and leaves pairs between other colliders to the next Step.
void Physics2D::UpdateContacts(const Collider2D& collider) {
    World& w = *state;
    auto it = w.entries.find(&collider);
    if (it == w.entries.end()) return;
    SyncAll();
    const std::uint64_t order = it->second->order;
    std::map<PairKey, std::pair<Ref<Collider2D>, Ref<Collider2D>>> now;
    // Without a fixture the new set stays empty, so all pairs of this collider end below.
    if (const b2Fixture* own = it->second->fixture) {
        // The same test a step makes of a pair with a trigger in it.
        for (b2Fixture* f : Touching(*w.world, own)) {
            Collider2D* a = ColliderOf(f);
            Collider2D* b = it->second->collider;
            if (!a->isTrigger && !b->isTrigger) continue;
            if (&a->Owner() == &b->Owner()) continue;
            if (OrderOf(a) > OrderOf(b)) std::swap(a, b);
            now.emplace(KeyOf(a, b), std::pair{Ref<Collider2D>(a), Ref<Collider2D>(b)});
        }
    }
    std::vector<std::pair<std::pair<Ref<Collider2D>, Ref<Collider2D>>, int>> calls;
    for (auto p = w.touching.begin(); p != w.touching.end();) {
        const bool own = p->first.first == order || p->first.second == order;
        if (own && !now.count(p->first)) {
            calls.push_back({p->second, 2});
            p = w.touching.erase(p);
        } else {
            ++p;
        }
    }
    for (auto& [key, pair] : now) {
        // Only a pair that was not yet known is inserted and reported; the next Step then sees it
        // as a stay.
        if (w.touching.emplace(key, pair).second) calls.push_back({pair, 0});
    }
    for (auto& [pair, kind] : calls) {
        if (!pair.first.Get() || !pair.second.Get()) continue;
        if (kind != 2 && !w.touching.count(KeyOf(pair.first.Get(), pair.second.Get()))) continue;
        DeliverBoth(pair.first, pair.second, kind);
    }
}

RayHit Physics2D::CastRay(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    World& w = *state;
    RayHit best;
    const Vec2 dir = direction.Normalized();
    // A ray without length or direction returns the default hit, with no collider set by this
    // function.
    if (!w.world || distance <= 0 || dir == Vec2{}) return best;
    SyncAll();
    struct Callback : b2RayCastCallback {
        int mask;
        Collider2D* hit = nullptr;
        b2Vec2 point, normal;
        float fraction = 1;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) override {
            Collider2D* c = ColliderOf(f);
            // In Box2D, -1 skips this fixture and continues with the ray unchanged.
            if (!Passes(*c, mask)) return -1;
            hit = c;
            point = p;
            normal = n;
            fraction = frac;
            // Shortens the ray to this hit, so later reports can only be as near or nearer and the
            // last one kept is the nearest. Triggers count as hits too.
            return frac;
        }
    } callback;
    callback.mask = layerMask;
    w.world->RayCast(&callback, ToB2(origin), ToB2(origin + dir * distance));
    if (callback.hit) {
        best.collider = callback.hit;
        best.point = FromB2(callback.point);
        // A unit direction, so it is not scaled to world units as the point is.
        best.normal = {callback.normal.x, callback.normal.y};
        // The fraction is relative to the full ray: 0.25 of a 400-unit ray is 100 units.
        best.distance = callback.fraction * distance;
    }
    return best;
}

std::vector<Collider2D*> Physics2D::FindOverlaps(const Collider2D& collider, int layerMask, bool includeTriggers) {
    World& w = *state;
    std::vector<Collider2D*> result;
    auto it = w.entries.find(&collider);
    if (it == w.entries.end()) return result;
    SyncAll();
    const b2Fixture* own = it->second->fixture;
    if (!own) return result;
    for (b2Fixture* f : Touching(*w.world, own)) {
        Collider2D* c = ColliderOf(f);
        // Other colliders on the same object are included, unlike in the trigger pairs.
        if (Passes(*c, layerMask) && (!c->isTrigger || includeTriggers)) result.push_back(c);
    }
    return result;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, int layerMask) {
    World& w = *state;
    std::vector<Collider2D*> result;
    if (!w.world) return result;
    SyncAll();
    for (auto& [collider, entry] : w.entries) {
        if (entry->fixture && Passes(*collider, layerMask) && entry->fixture->TestPoint(ToB2(point))) {
            result.push_back(entry->collider);
        }
    }
    std::vector<std::pair<std::vector<std::size_t>, Collider2D*>> ordered;
    // The path is worked out once for each hit, so the sort does not have to walk the hierarchy in
    // every comparison.
    for (Collider2D* c : result) ordered.emplace_back(DrawOrder(c->Owner()), c);
    // Greater paths come first, so the topmost object leads: {0, 2, 1}, then {0, 2}, then {0, 1}.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t i = 0; i < ordered.size(); ++i) result[i] = ordered[i].second;
    return result;
}

SceneObject* Physics2D::PointerTarget(Vec2 screenPoint, Vec2 worldPoint) {
    std::vector<Collider2D*> hits;
    // Laid-out colliders have their shapes in screen units and the others in world units, so each
    // point counts only for its own kind.
    for (Collider2D* c : OverlapPointAll(screenPoint)) {
        if (c->GetTransform().IsLaidOut()) hits.push_back(c);
    }
    for (Collider2D* c : OverlapPointAll(worldPoint)) {
        if (!c->GetTransform().IsLaidOut()) hits.push_back(c);
    }
    if (hits.empty()) return nullptr;
    // Each list was sorted by itself, but the joined one is not, so the topmost is searched for
    // again. Drawing order alone decides; a laid-out object gets no preference.
    Collider2D* top = hits[0];
    for (Collider2D* c : hits) {
        if (DrawOrder(c->Owner()) > DrawOrder(top->Owner())) top = c;
    }
    return &top->Owner();
}

}  // namespace simmer
