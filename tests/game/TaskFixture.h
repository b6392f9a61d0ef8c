/*
 * Sets up a timed rush of tasks for tests: a list object with a TaskManager, and one animated
 * panel per task. A test calls Panel once per task while the list is still inactive, then Go to
 * activate the list and reveal a task. The reveal clip's event calls StartTimer on the panel's
 * Duration, so time begins with the animation and not with the trigger. ManualTask records its
 * hooks so that a test can check both how often and in which order they ran.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "game/hud/Duration.h"
#include "game/hud/TaskUI.h"
#include "game/objectives/Task.h"
#include "game/objectives/TaskManager.h"
#include "tests/game/HudFixture.h"

namespace simmer::hud_test {

// A task the test judges by hand, counting its hooks.
class ManualTask : public Task {
public:
    // The answer that SuccessConditionMet gives; a test sets it to false to have the task judged
    // as missed.
    bool verdict = true;
    int setups = 0, finalizes = 0, runs = 0;
    std::vector<std::string> calls;

protected:
    bool SuccessConditionMet() override {
        calls.emplace_back("judged");
        return verdict;
    }
    void Setup() override {
        // The entry also records whether the task was already active when the hook ran, so a test
        // can tell a hook that came too early or too late from one in its place.
        ++setups;
        calls.emplace_back(Active() ? "setup while active" : "setup");
    }
    void FinalizeTask() override {
        ++finalizes;
        calls.emplace_back(Active() ? "finalize while active" : "finalize");
    }
    // Counted but kept out of `calls`, which leaves that list to judging, setup and finalizing.
    void RunTask() override { ++runs; }
};

// A panel: revealed over a fifth of a second, at whose end its time starts; hidden
// over a quarter second. A stuck one's hide never reaches "TaskHide".
inline constexpr const char* kPanelController = R"({
  "parameters": [ { "name": "Reveal", "type": "trigger" }, { "name": "Hide", "type": "trigger" } ],
  "clips": [
    { "name": "Reveal", "length": 0.25, "events": [ { "time": 0.2, "method": "StartTimer", "component": "Duration" } ] },
    { "name": "Hide", "length": 0.25 } ],
  "layers": [ { "states": [ { "name": "Waiting" }, { "name": "TaskReveal", "clip": "Reveal" }, { "name": "TaskHide", "clip": "Hide" } ],
    "fromAny": [ { "to": "TaskReveal", "conditions": [ { "parameter": "Reveal" } ] },
                 { "to": "TaskHide", "conditions": [ { "parameter": "Hide" } ] } ] } ]
})";
// Reveals like the panel above, timer event included, but the "Hide" trigger leads to a state
// without a clip that is not "TaskHide". Code that waits for "TaskHide" sees it never arrive.
inline constexpr const char* kStuckController = R"({
  "parameters": [ { "name": "Reveal", "type": "trigger" }, { "name": "Hide", "type": "trigger" } ],
  "clips": [ { "name": "Reveal", "length": 0.25, "events": [ { "time": 0.2, "method": "StartTimer", "component": "Duration" } ] } ],
  "layers": [ { "states": [ { "name": "Waiting" }, { "name": "TaskReveal", "clip": "Reveal" }, { "name": "Stuck" } ],
    "fromAny": [ { "to": "TaskReveal", "conditions": [ { "parameter": "Reveal" } ] },
                 { "to": "Stuck", "conditions": [ { "parameter": "Hide" } ] } ] } ]
})";

// Two states without clips, so there is nothing to play through: "PutOn" leads to "On" and
// "TakeOff" to "Aside", from whichever state is current.
inline constexpr const char* kLidController = R"({
  "parameters": [ { "name": "PutOn", "type": "trigger" }, { "name": "TakeOff", "type": "trigger" } ],
  "layers": [ { "states": [ { "name": "Aside" }, { "name": "On" } ],
    "fromAny": [ { "to": "On", "conditions": [ { "parameter": "PutOn" } ] },
                 { "to": "Aside", "conditions": [ { "parameter": "TakeOff" } ] } ] } ] })";

// `panels`, `uis`, `tasks` and `fills` grow together in Panel, so one index names the same panel
// in all four, and in the manager's Tasks as well. `allDone` is a count and not a flag, so a
// second firing of OnAllTasksDone would show.
struct Rush : HudRun {
    Scene& scene = run.NewScene("Step");
    SceneObject* canvas = scene.CreateObject("Canvas");
    SceneObject* list = nullptr;
    TaskManager* manager = nullptr;
    std::vector<SceneObject*> panels;
    std::vector<TaskUI*> uis;
    std::vector<Task*> tasks;
    std::vector<Image*> fills;
    int allDone = 0;

    Rush() {
        canvas->AddComponent<Canvas>();
        list = UiObject(scene, "Tasks", canvas);
        // Inactive until Go, so that the panels and the manager's Tasks are complete before the
        // list comes alive.
        list->SetActive(false);
        auto* rect = list->GetComponent<UiRect>();
        rect->anchorFrom = rect->anchorTo = {0.5f, 1};
        rect->origin = {0.5f, 1};
        rect->size = {800, 600};
        list->AddComponent<VerticalLayoutGroup>();
        manager = list->AddComponent<TaskManager>();
        manager->OnAllTasksDone.AddListener([this] { ++allDone; });
    }

    template <class T = ManualTask>
    T* Panel(const std::string& name, float seconds, const char* controller = kPanelController) {
        SceneObject* o = UiObject(scene, name, list);
        o->GetComponent<UiRect>()->size = {800, 100};
        o->AddComponent<LayoutElement>();
        // The asset name is chosen by comparing pointers: kPanelController is loaded as "Panel",
        // and any other text as "Stuck". Two different texts besides kPanelController would
        // therefore share one asset name.
        o->AddComponent<Animator>()->controller = LoadController(controller == kPanelController ? "Panel" : "Stuck",
                                                                 controller);
        o->AddComponent<Duration>()->MaxDuration = seconds;
        TaskUI* ui = o->AddComponent<TaskUI>();
        Image* fill = UiObject(scene, name + "Time", o)->AddComponent<Image>();
        ui->timerBg = fill;
        auto* task = o->AddComponent<T>();
        // The success comment comes first, then the one for a miss: "Chop done." and "Chop
        // missed." for a panel named "Chop".
        task->RatingComment = {name + " done.", name + " missed."};
        // Call order is task order: the first Panel call becomes index 0.
        manager->Tasks.emplace_back(task);
        panels.push_back(o);
        uis.push_back(ui);
        tasks.push_back(task);
        fills.push_back(fill);
        return task;
    }

    // The step between activation and reveal gives the list and its panels a frame before the
    // manager is asked to reveal anything.
    void Go() {
        list->SetActive(true);
        run.Step();
        manager->RevealTask();
    }

    // The upper edge of the panel on screen; y grows upward, so a panel higher in the list has the
    // larger value.
    float Top(std::size_t i) const { return panels[i]->GetComponent<UiRect>()->ScreenRect().Max().y; }
    bool InLayout(std::size_t i) const { return !panels[i]->GetComponent<LayoutElement>()->ignoreLayout; }
};

}  // namespace simmer::hud_test
