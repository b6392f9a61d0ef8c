/*
 * Shared pieces for tests that drive the HUD step by step: an objective graded through plain
 * flags, two animation controllers written as JSON text, and helpers that load a controller and
 * create UI objects. A test starts from HudRun, which brings up the engine systems and then
 * registers the game's types, and it creates scenes and assets after that. Controller text passes
 * through LoadController into the asset database and comes back as a typed pointer for an Animator
 * to use.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/animation/AnimationController.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Template.h"
#include "engine/platform/EngineSystems.h"
#include "engine/render/Sprite.h"
#include "engine/testing/TestRun.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/GameTypes.h"
#include "game/objectives/Kitchen.h"
#include "game/objectives/Objective.h"
#include "game/objectives/ObjectiveManager.h"

namespace simmer::hud_test {

// An objective the test grades and moves on by hand.
class ManualObjective : public Objective {
public:
    ObjectiveState perfectState{ObjectiveState::Status::Perfect};
    bool perfect = false;
    bool verdict = true;

    // The list receives the address of a member, so the entry is valid as long as this objective
    // stays where it is. The lambda reads `perfect` at the moment it is called, so a test may flip
    // the flag after creation.
    void OnCreate() override {
        perfectState.HasBeenReached = [this] { return perfect; };
        ObjectiveStates.push_back(&perfectState);
    }
    void MoveOn(bool automatic) { GoToNextObjective(automatic); }

protected:
    // Passes by default; a test clears `verdict` to make the objective fail its grading.
    bool SuccessConditionMet() override { return verdict; }
};

// Slides in on "SlideIn" and out on "SlideOut", a quarter second each.
inline constexpr const char* kSlidingController = R"({
  "parameters": [ { "name": "SlideIn", "type": "trigger" }, { "name": "SlideOut", "type": "trigger" } ],
  "clips": [ { "name": "In", "length": 0.25 }, { "name": "Out", "length": 0.25 } ],
  "layers": [ { "states": [
      { "name": "Hidden" },
      { "name": "SlideInOnTrigger", "clip": "In" },
      { "name": "SlideOutOnTrigger", "clip": "Out" },
      { "name": "ObjectiveItemUISlideIn", "clip": "In" } ],
    "fromAny": [
      { "to": "SlideInOnTrigger", "conditions": [ { "parameter": "SlideIn" } ] },
      { "to": "SlideOutOnTrigger", "conditions": [ { "parameter": "SlideOut" } ] } ] } ]
})";

// The objective items slide into their own state name.
inline constexpr const char* kItemController = R"({
  "parameters": [ { "name": "SlideIn", "type": "trigger" }, { "name": "SlideOut", "type": "trigger" } ],
  "clips": [ { "name": "In", "length": 0.25 }, { "name": "Out", "length": 0.25 } ],
  "layers": [ { "states": [
      { "name": "ObjectiveItemUISlideIn", "clip": "In" },
      { "name": "ObjectiveItemUISlideOut", "clip": "Out" } ],
    "fromAny": [
      { "to": "ObjectiveItemUISlideIn", "conditions": [ { "parameter": "SlideIn" } ] },
      { "to": "ObjectiveItemUISlideOut", "conditions": [ { "parameter": "SlideOut" } ] } ] } ]
})";

// The name serves twice: "Panel" is loaded as the asset "Panel" from a source called
// "Panel.controller.json". The result is null when the loaded asset is not an AnimationController.
inline AnimationController* LoadController(const std::string& name, const char* json) {
    return dynamic_cast<AnimationController*>(AssetDatabase::LoadText(name, json, name + ".controller.json"));
}

// The UiRect is added at once because callers fetch it straight away and use it without a null
// check.
inline SceneObject* UiObject(Scene& scene, const std::string& name, SceneObject* parent) {
    SceneObject* o = scene.CreateObject(name, parent);
    o->AddComponent<UiRect>();
    return o;
}

// A run with the game's types, ready to build a step scene.
struct HudRun {
    // A member initializer runs before the constructor body, so the engine systems are installed
    // by the time the game's types are registered.
    testing::TestRun run{InstallEngineSystems};
    HudRun() { RegisterGameTypes(); }
};

}  // namespace simmer::hud_test
