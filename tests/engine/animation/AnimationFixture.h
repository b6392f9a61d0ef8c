/*
 * Sets up a running engine for animation tests: a scene, controllers built from JSON text, and an
 * object that plays them. The constructor registers the types before any JSON is read, Load turns
 * text into a controller, and Animate attaches it to a new object. Tests then step `run` and
 * inspect the animator, the object's transform or `probe->calls`.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/AnimationController.h"
#include "engine/animation/Animator.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/TypeBuilder.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/EngineTypes.h"
#include "engine/testing/TestRun.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

namespace simmer::animation_test {

// Records what animation events call on it.
class EventProbe : public Component {
public:
    static void Describe(TypeBuilder<EventProbe>& type) {
        type.Method("Ding", &EventProbe::Ding).Method("Take", &EventProbe::Take).Method("Say", &EventProbe::Say);
    }

    void Ding() { calls.emplace_back("Ding"); }
    void Take(int value) { calls.push_back("Take " + std::to_string(value)); }
    void Say(const std::string& text) { calls.push_back("Say " + text); }

    // In call order, with the argument written into the text: Take(3) adds "Take 3".
    std::vector<std::string> calls;
};

inline ::testing::AssertionResult Near(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", "
                                         << expected.y << ")";
}

// A run with the engine's types and a live scene; controllers come from JSON text.
class AnimationFixture {
public:
    AnimationFixture() {
        RegisterEngineTypes();
        TypeRegistry::Register<EventProbe>();
        scene = &run.NewScene();
    }

    // Loads "<name>.controller.json" with this text.
    static AnimationController* Load(const std::string& name, const std::string& json) {
        // Null when the loaded asset is not an AnimationController.
        return dynamic_cast<AnimationController*>(AssetDatabase::LoadText(name, json, name + ".controller.json"));
    }

    // "Door": a UI element with an image, an event probe and an animator running `controller`.
    Animator* Animate(AnimationController* controller, SceneObject* parent = nullptr) {
        SceneObject* object = scene->CreateObject("Door", parent);
        object->AddComponent<UiRect>();
        object->AddComponent<Image>();
        // Overwritten by a further Animate call, so `probe` belongs to the object made last.
        probe = object->AddComponent<EventProbe>();
        Animator* animator = object->AddComponent<Animator>();
        // Setting the controller poses the object at once, so the components its curves may write,
        // such as UiRect, are added first.
        animator->SetController(controller);
        return animator;
    }

    testing::TestRun run;
    Scene* scene = nullptr;
    EventProbe* probe = nullptr;
};

}  // namespace simmer::animation_test
