/*
 * Drives a running game. Step advances the clock, makes waiting Start calls, catches up on
 * physics, then runs updates, scene requests, routines, late updates and rendering, and finally
 * destroys what was queued. A component is created, enabled, queued for Start and then entered in
 * the per-frame lists, with flags on it recording how far it has come. Game code called from here
 * may add, move or switch off objects, so the loops go by index and the queues hold references
 * that are checked before use.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/ContentName.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace simmer {

// Set by the constructor and cleared as the destructor's last act, so destroy calls and class-wide
// state can still reach the engine through Current().
Engine* Engine::current_ = nullptr;

namespace {
// These values index frameLists_ and Component::frameSlot_, and loops run over them as 0 to 2, so
// they must stay consecutive from zero.
enum FrameListId { kUpdate = 0, kAfterUpdate = 1, kPhysicsStep = 2 };

bool KindHas(const ComponentKind& kind, int list) {
    switch (list) {
        case kUpdate: return kind.hasUpdate;
        case kAfterUpdate: return kind.hasAfterUpdate;
        case kPhysicsStep: return kind.hasPhysicsStep;
    }
    return false;
}

// Runs `activate` on each object of a sibling list in order. The calls may
// move objects out of the list (an object re-parenting itself when created);
// that must not cost the object after it its turn.
template <class F>
void ForEachSibling(std::vector<std::unique_ptr<SceneObject>>& list, F&& activate) {
    for (std::size_t i = 0; i < list.size();) {
        SceneObject* o = list[i].get();
        if (!activate(*o)) return;
        if (i < list.size() && list[i].get() == o) {
            ++i;
            continue;
        }
        // The call shifted the list, so look the object up again and go on after it. If it has
        // left, i stays put: when A leaves [A, B, C] at index 0, B now stands at 0.
        auto it = std::find_if(list.begin(), list.end(), [o](const auto& p) { return p.get() == o; });
        if (it != list.end()) i = static_cast<std::size_t>(it - list.begin()) + 1;
    }
}

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

Engine::Engine(EngineOptions options) : options_(options) {
    if (current_) {
        std::fputs("simmer: a second Engine was created while one is running\n", stderr);
        std::abort();
    }
    current_ = this;
    time_.fixedDeltaTime = options.fixedDeltaTime;
    Reseed(options.seed);
}

void Engine::Reseed(std::uint32_t seed) {
    std::uint64_t s = seed;
    // Xorshift never leaves an all-zero state. SplitMix advances s between the calls and maps
    // different inputs to different outputs, so the two words cannot both be zero, even for seed
    // 0.
    randomState_[0] = SplitMix(s);
    randomState_[1] = SplitMix(s);
}

Engine::~Engine() {
    // The run ends: every scene gets its disable and destroy calls, newest first.
    while (!scenes_.scenes.empty()) {
        Scene& scene = *scenes_.scenes.back();
        // ActivateTree does nothing in a scene that is not live, so it will not wake objects that
        // the calls below create.
        scene.live_ = false;
        // Index loops: the calls may still create objects in the scene.
        for (std::size_t i = 0; i < scene.roots_.size(); ++i) RunDisableCalls(*scene.roots_[i]);
        for (std::size_t i = 0; i < scene.roots_.size(); ++i) RunDestroyCalls(*scene.roots_[i]);
        // The scene leaves the list before it is destroyed, so destructors that look through the
        // scenes do not meet one that is half gone.
        auto owned = std::move(scenes_.scenes.back());
        scenes_.scenes.pop_back();
        owned.reset();
    }
    scenes_.active = nullptr;
    startQueue_.clear();
    // Class-wide state goes last, newest first, while this run is still current.
    while (!runLocals_.empty()) runLocals_.pop_back();
    current_ = nullptr;
}

Engine& Engine::Current() {
    if (!current_) {
        std::fputs("simmer: no Engine is running\n", stderr);
        std::abort();
    }
    return *current_;
}

// A slot asked for the first time is empty. A later call with a higher id may move the slots, so
// the returned reference must not be kept across one.
std::unique_ptr<detail::RunLocalSlot>& Engine::RunLocalSlot(std::size_t id) {
    if (id >= runLocals_.size()) runLocals_.resize(id + 1);
    return runLocals_[id];
}

std::uint32_t Engine::NextRandom() {
    // xorshift128+
    std::uint64_t s1 = randomState_[0];
    const std::uint64_t s0 = randomState_[1];
    randomState_[0] = s0;
    s1 ^= s1 << 23;
    randomState_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
    // The upper half of the sum is taken because the lowest bits of this generator are its
    // weakest.
    return static_cast<std::uint32_t>((randomState_[1] + s0) >> 32);
}

// ---------------------------------------------------------------- logging

void Engine::AddLogSink(LogSink* sink) { sinks_.push_back(sink); }

void Engine::RemoveLogSink(LogSink* sink) { std::erase(sinks_, sink); }

void Engine::WriteLog(LogLevel level, std::string_view text) {
    if (sinks_.empty()) {
        StreamLogSink(stderr).Write(level, text);
        return;
    }
    for (LogSink* sink : sinks_) sink->Write(level, text);
}

// ---------------------------------------------------------------- the frame

void Engine::Step() { Step(options_.frameTime); }

void Engine::Step(float frameTime) {
    ++time_.frameCount;
    time_.unscaledDeltaTime = frameTime;
    // With a time scale of 0 the updates still run, but with a deltaTime of 0, and no physics time
    // builds up.
    time_.deltaTime = frameTime * time_.timeScale;
    time_.unscaledNow += frameTime;
    time_.now += time_.deltaTime;

    // Made before physics so that a component gets its Start before its first PhysicsStep.
    RunPendingStarts();

    // What is left over carries into the next frame. With a fixed step of 0.02 and frames of 0.05,
    // the first frame makes two steps and keeps 0.01; the second has 0.06 and makes three.
    time_.fixedAccumulator += time_.deltaTime;
    // Physics steps catch up with scaled time; a small tolerance keeps float
    // sums of exact multiples from dropping a step.
    while (time_.fixedDeltaTime > 0 && time_.fixedAccumulator + 1e-7 >= time_.fixedDeltaTime) {
        time_.fixedAccumulator -= time_.fixedDeltaTime;
        RunFrameList<kPhysicsStep>();
        if (physicsStep) physicsStep(time_.fixedDeltaTime);
    }

    if (inputPhase) inputPhase();
    // Physics and input may have activated more components; their Start must come before the first
    // Update.
    RunPendingStarts();
    RunFrameList<kUpdate>();
    // Objects of a scene loaded here get OnCreate and OnEnable at once, but their Start waits for
    // the next Step.
    CompleteSceneOperations();
    routines_.Tick();
    RunFrameList<kAfterUpdate>();
    if (renderPhase) renderPhase();
    // Last, so that objects queued for destruction during the frame are still there for the late
    // updates and rendering.
    ProcessDestroyQueue();
}

// Logs a standard exception with the component's name and goes on, so one failing component does
// not cost the others their calls. Callers set the component's flags beforehand, so a call that
// throws is not repeated.
template <class F>
void Engine::SafeCall(Component& component, const char* what, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error("{0} ({1}) {2}: {3}", component.Name(), component.Kind().name, what, e.what());
    }
}

void Engine::RunPendingStarts() {
    // The queue grows while it runs: objects activated by a Start call get theirs after it.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i].Get();
        if (!c) continue;
        // Cleared even when Start is skipped below: a component switched off while waiting can
        // then be queued again by EnableComponent.
        c->startQueued_ = false;
        if (c->started_ || !c->enableCalled_) continue;
        c->started_ = true;
        if (beforeStart) beforeStart(*c);
        SafeCall(*c, "Start", [c] { c->Start(); });
        // Start may have switched the component off. It then stays out of the lists until
        // EnableComponent, finding started_ set, adds it directly.
        if (c->enableCalled_) AddToFrameLists(*c);
    }
    startQueue_.clear();
}

template <int List>
void Engine::RunFrameList() {
    CompactFrameList(List);
    FrameList& list = frameLists_[List];
    // Components added during the pass are first called next frame.
    list.sizesAtStart.resize(list.groups.size());
    for (std::size_t g = 0; g < list.groups.size(); ++g) list.sizesAtStart[g] = list.groups[g].items.size();
    for (std::size_t g = 0; g < list.sizesAtStart.size(); ++g) {
        const std::size_t count = list.sizesAtStart[g];
        for (std::size_t i = 0; i < count; ++i) {
            // Fetched anew on each turn, because a call may add components and so move the storage
            // of either vector.
            Component* c = list.groups[g].items[i];
            // A component removed during the pass leaves a null here, so it is not called again.
            if (!c) continue;
            try {
                if constexpr (List == kUpdate) c->Update();
                else if constexpr (List == kAfterUpdate) c->AfterUpdate();
                else c->PhysicsStep();
            } catch (const std::exception& e) {
                Log::Error("{0} ({1}) per-frame call: {2}", c->Name(), c->Kind().name, e.what());
            }
        }
    }
}

void Engine::AddToFrameLists(Component& c) {
    const ComponentKind& kind = c.Kind();
    for (int l = 0; l < 3; ++l) {
        // A slot of 0 or more means the component is already listed, which happens when Start
        // switched it off and on again.
        if (!KindHas(kind, l) || c.frameSlot_[l] >= 0) continue;
        FrameList& list = frameLists_[l];
        if (kind.id >= list.groupOfKind.size()) list.groupOfKind.resize(kind.id + 1, -1);
        int& group = list.groupOfKind[kind.id];
        if (group < 0) {
            // Groups are numbered as their classes first join the list, and RunFrameList visits
            // them in that order.
            group = static_cast<int>(list.groups.size());
            list.groups.emplace_back();
        }
        auto& items = list.groups[group].items;
        c.frameSlot_[l] = static_cast<int>(items.size());
        items.push_back(&c);
    }
}

void Engine::RemoveFromFrameLists(Component& c) {
    for (int l = 0; l < 3; ++l) {
        if (c.frameSlot_[l] < 0) continue;
        FrameList& list = frameLists_[l];
        FrameGroup& group = list.groups[list.groupOfKind[c.Kind().id]];
        // The entry is blanked rather than erased, so that a pass under way keeps its indices.
        // CompactFrameList closes the hole before the next pass over this list.
        group.items[c.frameSlot_[l]] = nullptr;
        ++group.holes;
        list.hasHoles = true;
        c.frameSlot_[l] = -1;
    }
}

void Engine::CompactFrameList(int l) {
    FrameList& list = frameLists_[l];
    if (!list.hasHoles) return;
    for (FrameGroup& group : list.groups) {
        if (group.holes == 0) continue;
        std::size_t out = 0;
        for (Component* c : group.items) {
            if (!c) continue;
            // The slot must follow the move, since RemoveFromFrameLists blanks whatever entry it
            // names. [A, null, C] becomes [A, C], and C's slot goes from 2 to 1; the order is
            // kept.
            c->frameSlot_[l] = static_cast<int>(out);
            group.items[out++] = c;
        }
        group.items.resize(out);
        group.holes = 0;
    }
    list.hasHoles = false;
}

// ---------------------------------------------------------------- lifecycle

void Engine::ActivateTree(SceneObject& object) {
    if (!object.scene_->live_ || !object.ActiveInHierarchy()) return;
    // Index loops: calls may add components and children, or switch objects off.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        // A call on an earlier component may have switched the object off; the remaining ones are
        // then left for a later activation.
        if (!object.ActiveInHierarchy()) return;
        ActivateComponent(*object.components_[i]);
    }
    ForEachSibling(object.children_, [this, &object](SceneObject& child) {
        if (!object.ActiveInHierarchy()) return false;
        if (child.activeSelf_) ActivateTree(child);
        return true;
    });
}

void Engine::ActivateComponent(Component& c) {
    if (!c.created_) {
        // OnCreate runs once, even for a disabled component. The enable conditions are tested only
        // afterwards, as OnCreate may have changed them.
        c.created_ = true;
        SafeCall(c, "OnCreate", [&c] { c.OnCreate(); });
        if (afterCreate) afterCreate(c);
    }
    if (c.enabled_ && !c.enableCalled_ && c.owner_->ActiveInHierarchy()) EnableComponent(c);
}

void Engine::EnableComponent(Component& c) {
    // Set before the call, so that a switch-off from inside OnEnable gets past the check in
    // DisableComponent and receives its OnDisable.
    c.enableCalled_ = true;
    SafeCall(c, "OnEnable", [&c] { c.OnEnable(); });
    if (!c.enableCalled_) return;  // it switched itself off again
    if (!c.started_) {
        // Switching a component off and on before its Start would otherwise queue it twice.
        if (!c.startQueued_) {
            c.startQueued_ = true;
            startQueue_.emplace_back(&c);
        }
    } else {
        AddToFrameLists(c);
    }
}

void Engine::DisableComponent(Component& c) {
    if (!c.enableCalled_) return;
    // Flag and lists are dealt with before the call, so a nested disable from OnDisable returns at
    // once.
    c.enableCalled_ = false;
    RemoveFromFrameLists(c);
    SafeCall(c, "OnDisable", [&c] { c.OnDisable(); });
}

void Engine::DeactivateTree(SceneObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        DisableComponent(c);
        // Done for disabled components too, because disabling alone leaves their routines running.
        routines_.StopAll(&c);
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        SceneObject& child = *object.children_[i];
        if (child.activeSelf_) DeactivateTree(child);
    }
}

void Engine::ForgetComponent(Component& c) {
    RemoveFromFrameLists(c);
    routines_.Forget(&c);
}

// ---------------------------------------------------------------- destruction

void Engine::QueueDestroy(SceneObject& object) {
    // The flag lets Destroy be called repeatedly on the same object while keeping a single entry
    // in the queue.
    if (object.destroyQueued_) return;
    object.destroyQueued_ = true;
    destroyObjects_.emplace_back(&object);
}

void Engine::QueueDestroy(Component& component) {
    if (component.destroyQueued_) return;
    component.destroyQueued_ = true;
    destroyComponents_.emplace_back(&component);
}

void Engine::RunDisableCalls(SceneObject& object) {
    // Inactive children are walked too; DisableComponent ignores components whose enable call was
    // not made.
    for (std::size_t i = 0; i < object.components_.size(); ++i) DisableComponent(*object.components_[i]);
    for (std::size_t i = 0; i < object.children_.size(); ++i) RunDisableCalls(*object.children_[i]);
}

void Engine::RunDestroyCalls(SceneObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        routines_.Forget(&c);
        // OnDestroy pairs with OnCreate: a component that was never activated gets neither.
        if (c.created_) SafeCall(c, "OnDestroy", [&c] { c.OnDestroy(); });
        routines_.Forget(&c);  // anything its OnDestroy started
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) RunDestroyCalls(*object.children_[i]);
}

void Engine::DestroyComponentNow(Component& c) {
    DisableComponent(c);
    routines_.Forget(&c);
    if (c.created_) SafeCall(c, "OnDestroy", [&c] { c.OnDestroy(); });
    // Clears whatever OnDestroy brought back, such as a routine it started.
    ForgetComponent(c);
    SceneObject& owner = *c.owner_;
    // Worked out while the component still exists; after the erase below, c must not be touched.
    const bool wasLayout = owner.transform.layout_ && owner.transform.layout_ == dynamic_cast<Transform::Layout*>(&c);
    auto& list = owner.components_;
    auto it = std::find_if(list.begin(), list.end(), [&c](const auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
    // A removed layout hands the placement to the next one, or back to the transform.
    if (wasLayout) {
        owner.transform.layout_ = nullptr;
        // The first remaining layout in the component list takes over.
        for (const auto& other : list) {
            if (auto* layout = dynamic_cast<Transform::Layout*>(other.get())) {
                owner.transform.layout_ = layout;
                break;
            }
        }
    }
}

void Engine::DestroyObjectNow(SceneObject& object) {
    // The whole tree is disabled before the first OnDestroy, so no part of it is still live when a
    // parent's OnDestroy looks at its children.
    RunDisableCalls(object);
    RunDestroyCalls(object);
    auto& siblings = object.SiblingList();
    auto it = std::find_if(siblings.begin(), siblings.end(), [&object](const auto& p) { return p.get() == &object; });
    if (it != siblings.end()) {
        auto owned = std::move(*it);  // the destructors may look at the hierarchy
        siblings.erase(it);
        owned.reset();
    }
}

void Engine::ProcessDestroyQueue() {
    // Destroy calls may destroy more; keep going until nothing is left.
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        // The queue is moved out first, so destroy calls can add to it without disturbing this
        // loop; their entries are handled in the next round.
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& ref : components) {
            if (Component* c = ref.Get()) DestroyComponentNow(*c);
        }
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& ref : objects) {
            // The reference is null when an earlier entry took the object along, as when a parent
            // and its child are both queued.
            if (SceneObject* o = ref.Get()) DestroyObjectNow(*o);
        }
    }
}

// ---------------------------------------------------------------- scenes

bool Engine::BuildScene(std::string_view name, Scene& scene) {
    // Registered builders are tried before the name is checked, so their names may hold any
    // characters; only names passed on to scenes_.source must be fit for finding files.
    auto it = scenes_.builders.find(name);
    if (it != scenes_.builders.end()) {
        it->second(scene);
        return true;
    }
    if (!IsSafeContentName(name)) {
        Log::Error("The scene name '{0}' is refused: scene names hold letters, digits, spaces, '_', '-' and '.' only",
                   name);
        return false;
    }
    if (scenes_.source && scenes_.source(name, scene)) return true;
    Log::Error("Scene '{0}' couldn't be loaded: there is no scene of that name", name);
    return false;
}

Scene& Engine::CreateScene(std::string name) {
    auto scene = std::make_unique<Scene>(std::move(name), scenes_.nextHandle++);
    scene->live_ = true;
    Scene& ref = *scene;
    scenes_.scenes.push_back(std::move(scene));
    // The first scene becomes the active one; later ones leave that choice alone.
    if (!scenes_.active) scenes_.active = &ref;
    return ref;
}

Scene& Engine::LoadSceneNow(std::string_view name) {
    auto scene = std::make_unique<Scene>(std::string(name), scenes_.nextHandle++);
    // The result is not tested: when the build fails, the error is logged and the scene is added
    // all the same, since a reference has to be returned.
    BuildScene(name, *scene);
    return AddLoadedScene(std::move(scene));
}

Scene& Engine::AddLoadedScene(std::unique_ptr<Scene> scene) {
    Scene& ref = *scene;
    scenes_.scenes.push_back(std::move(scene));
    if (!scenes_.active) scenes_.active = &ref;
    // Set only once the scene is built and listed, so that the first OnCreate finds all its
    // objects in place.
    ref.live_ = true;
    ForEachSibling(ref.roots_, [this](SceneObject& root) {
        ActivateTree(root);
        return true;
    });
    return ref;
}

void Engine::UnloadSceneNow(Scene& scene) {
    scene.live_ = false;
    for (std::size_t i = 0; i < scene.roots_.size(); ++i) RunDisableCalls(*scene.roots_[i]);
    for (std::size_t i = 0; i < scene.roots_.size(); ++i) RunDestroyCalls(*scene.roots_[i]);
    auto it = std::find_if(scenes_.scenes.begin(), scenes_.scenes.end(),
                           [&scene](const auto& p) { return p.get() == &scene; });
    if (it == scenes_.scenes.end()) return;
    auto owned = std::move(*it);
    scenes_.scenes.erase(it);
    // If the active scene goes, the oldest remaining one in the list takes its place.
    if (scenes_.active == &scene) scenes_.active = scenes_.scenes.empty() ? nullptr : scenes_.scenes.front().get();
    // Listeners run when the scene is off the list and its destroy calls are made, but before its
    // memory is freed.
    scenes_.unloaded.Raise(*owned);
    owned.reset();
}

void Engine::CompleteSceneOperations() {
    // A request completes in the frame after the one that made it, whichever
    // phase made it; requests made while these run complete next frame.
    std::vector<SceneState::Pending> pending;
    std::vector<SceneState::Pending> later;
    // A request made in frame 10 is kept back in frame 10, as 10 < 10 is false, and runs in frame
    // 11.
    for (auto& op : scenes_.pending) (op.frame < time_.frameCount ? pending : later).push_back(std::move(op));
    scenes_.pending = std::move(later);
    for (auto& op : pending) {
        if (op.load) {
            auto scene = std::make_unique<Scene>(op.name, op.handle);
            bool built = BuildScene(op.name, *scene);
            if (!built) {
                op.operation.Complete(false);
                continue;
            }
            // The scene is added and activated before the operation completes, so whoever waits on
            // it finds the scene loaded.
            AddLoadedScene(std::move(scene));
            op.operation.Complete(true);
        } else {
            // Looked up by handle rather than by pointer, as the scene may have been unloaded
            // since the request; the operation then completes with false.
            auto it = std::find_if(scenes_.scenes.begin(), scenes_.scenes.end(),
                                   [&op](const auto& p) { return p->Handle() == op.handle; });
            if (it == scenes_.scenes.end()) {
                op.operation.Complete(false);
                continue;
            }
            UnloadSceneNow(**it);
            op.operation.Complete(true);
        }
    }
}

}  // namespace simmer
