/*
 * Turns each frame's touches into pointer calls on scene objects. When a touch begins, the object
 * under it is found, and the nearest live handler at or above it is remembered by finger. Drags
 * and the release go to that remembered object wherever the pointer has moved since, and the
 * release forgets it. ProcessPointers reads the current touches, so input has to be updated
 * earlier in the frame.
 */
#include "engine/ui/EventSystem.h"

#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RunLocal.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/UiPass.h"
#include "engine/ui/UiRect.h"

namespace simmer {
namespace {

struct Press {
    Ref<SceneObject> target;
    Vec2 position;
};

// Keyed by finger, so several fingers can each hold a different object at once; the selection is
// shared by them all.
struct State {
    Ref<SceneObject> selected;
    std::function<SceneObject*(Vec2)> worldTargetFinder;
    std::map<int, Press> presses;  // by finger
};
RunLocal<State> state;

// A graphic that fails any test here is passed over, which lets one drawn beneath it take the
// press. One without a UiRect is never hit.
bool TakesPointers(const Graphic& g, Vec2 point) {
    if (!g.IsLive() || !g.pointerTarget) return false;
    auto* rect = g.GetComponent<UiRect>();
    if (!rect || !rect->ContainsScreenPoint(point)) return false;
    return CanvasGroup::CombinedBlocksInput(g.Owner());
}

// The nearest object, from `hit` up its parents, with a component that handles pointers.
SceneObject* HandlerOf(SceneObject* hit) {
    for (SceneObject* o = hit; o; o = o->Parent()) {
        for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
            Component* c = o->GetComponentAt(i);
            // A handler that is not live does not stop the climb: a press on a disabled control
            // goes on to a live handler above it, if there is one.
            if (c->Kind().handlesPointer && c->IsLive()) return o;
        }
    }
    return nullptr;
}

SceneObject* TargetAt(Vec2 point) {
    // A UI hit ends the search even if nothing at or above it handles pointers, so a plain panel
    // shields the world behind it.
    if (SceneObject* ui = EventSystem::UiTargetAt(point)) return ui;
    return state->worldTargetFinder ? state->worldTargetFinder(point) : nullptr;
}

template <class Call>
void SendTo(SceneObject& target, Call&& call) {
    // The list may change while calls run; work on a snapshot of live components.
    std::vector<Ref<Component>> handlers;
    for (std::size_t i = 0; i < target.ComponentCount(); ++i) {
        Component* c = target.GetComponentAt(i);
        if (c->Kind().handlesPointer) handlers.emplace_back(c);
    }
    // Liveness is tested just before each call, not when the list is made, since an earlier
    // handler may have switched off or destroyed a later one.
    for (auto& ref : handlers) {
        if (Component* c = ref.Get(); c && c->IsLive()) call(*c);
    }
}

}  // namespace

SceneObject* EventSystem::SelectedObject() { return state->selected.Get(); }
void EventSystem::SetSelectedObject(SceneObject* object) { state->selected = object; }

void EventSystem::SetWorldTargetFinder(std::function<SceneObject*(Vec2)> finder) {
    state->worldTargetFinder = std::move(finder);
}

SceneObject* EventSystem::UiTargetAt(Vec2 screenPoint) {
    // What is drawn on top is what the press hits.
    Graphic* hit = UiPass::TopmostWhere([screenPoint](const Graphic& g) { return TakesPointers(g, screenPoint); });
    return hit ? &hit->Owner() : nullptr;
}

void EventSystem::ProcessPointers() {
    State& s = *state;
    for (const Touch& touch : Input::Touches()) {
        PointerEvent event;
        event.pointerId = touch.fingerId;
        event.position = touch.position;
        event.delta = touch.deltaPosition;
        event.pressPosition = touch.startPosition;
        switch (touch.phase) {
            case TouchPhase::Began: {
                SceneObject* hit = TargetAt(touch.position);
                SceneObject* target = HandlerOf(hit);
                // Every press leaves the selection to what it lands on: a control
                // selects itself as it hears the press, anything else leaves none.
                s.selected.Reset();
                // Stored even when the target is null, and before the handlers run; a press on
                // nothing then gets no drags or release, even if the finger slides onto a control.
                s.presses[touch.fingerId] = {target, touch.position};
                if (target) {
                    event.pressed = target;
                    SendTo(*target, [&](Component& c) { c.OnPointerDown(event); });
                }
                break;
            }
            case TouchPhase::Moved: {
                auto it = s.presses.find(touch.fingerId);
                if (it == s.presses.end()) break;
                if (SceneObject* target = it->second.target.Get()) {
                    event.pressed = target;
                    SendTo(*target, [&](Component& c) { c.OnPointerDrag(event); });
                }
                break;
            }
            case TouchPhase::Ended:
            case TouchPhase::Cancelled: {
                auto it = s.presses.find(touch.fingerId);
                if (it == s.presses.end()) break;
                // Copied out because erasing the entry invalidates `it`. The entry goes before the
                // handlers run, so they find the press already over.
                Ref<SceneObject> pressed = it->second.target;
                s.presses.erase(it);
                if (SceneObject* target = pressed.Get()) {
                    event.pressed = target;
                    // Handlers are compared, not the graphics hit: press a button's label, release
                    // on its background, and both lead up to the button, so this is true. A
                    // cancelled touch still sends OnPointerUp, but with false.
                    event.releasedOverPress =
                        touch.phase == TouchPhase::Ended && HandlerOf(TargetAt(touch.position)) == target;
                    SendTo(*target, [&](Component& c) { c.OnPointerUp(event); });
                }
                break;
            }
            case TouchPhase::Held: break;
        }
    }
}

}  // namespace simmer
