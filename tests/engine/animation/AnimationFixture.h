#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/AnimationController.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/DataTypes.h"
#include "engine/data/TypeBuilder.h"
#include "engine/data/TypeRegistry.h"
#include "engine/testing/TestRun.h"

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

// What curves drive here: a marker's offset, a shade's colour (a described
// base class), a picture's artwork (an asset), a fade's alpha.
class Marker : public Component {
public:
    Vec2 offset;
    static void Describe(TypeBuilder<Marker>& type) { type.Field("offset", &Marker::offset); }
};
class Artwork : public Asset {
public:
    static void Describe(TypeBuilder<Artwork>&) {}
};
class Shade : public Component {
public:
    Color color;
    static void Describe(TypeBuilder<Shade>& type) { type.Field("color", &Shade::color); }
};
class Picture : public Shade {
public:
    Artwork* art = nullptr;
    static void Describe(TypeBuilder<Picture>& type) { type.Base<Shade>().Field("art", &Picture::art); }
};
class Fade : public Component {
public:
    float alpha = 1;
    static void Describe(TypeBuilder<Fade>& type) { type.Field("alpha", &Fade::alpha); }
};

// The types an animation test needs: the layers the animation layer stands on, its own, and the probes above.
inline void RegisterAnimationLayerTypes() {
    RegisterCoreTypes();
    RegisterDataTypes();
    RegisterAnimationTypes();
    TypeRegistry::Register<EventProbe>();
    TypeRegistry::Register<Marker>();
    TypeRegistry::Register<Artwork>();
    TypeRegistry::Register<Shade>();
    TypeRegistry::Register<Picture>();
    TypeRegistry::Register<Fade>();
}

inline ::testing::AssertionResult Near(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", "
                                         << expected.y << ")";
}

// A run with the animation layer's types and a live scene; controllers come from JSON text.
class AnimationFixture {
public:
    AnimationFixture() {
        RegisterAnimationLayerTypes();
        scene = &run.NewScene();
    }

    // Loads "<name>.controller.json" with this text.
    static AnimationController* Load(const std::string& name, const std::string& json) {
        // Null when the loaded asset is not an AnimationController.
        return dynamic_cast<AnimationController*>(AssetDatabase::LoadText(name, json, name + ".controller.json"));
    }

    // "Door": a marker with a picture, an event probe and an animator running `controller`.
    Animator* Animate(AnimationController* controller, SceneObject* parent = nullptr) {
        SceneObject* object = scene->CreateObject("Door", parent);
        object->AddComponent<Marker>();
        object->AddComponent<Picture>();
        probe = object->AddComponent<EventProbe>();
        Animator* animator = object->AddComponent<Animator>();
        animator->SetController(controller);
        return animator;
    }

    testing::TestRun run;
    Scene* scene = nullptr;
    EventProbe* probe = nullptr;
};

}  // namespace simmer::animation_test
