#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/AnimationController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace simmer {

struct MethodInfo;
struct TypeInfo;

// Runs an AnimationController on its object. Each frame, per layer: the first
// transition that may fire (any-state ones first) switches state, then time
// advances, the events passed are called, and the current states pose their
// targets, higher layers after lower ones. A layer of weight 0 still runs its
// state machine but neither poses nor calls events; any weight above 0 poses
// in full (layers are not blended). An event is bound like an authored
// listener on this object: to the method of its "component", or without one
// to the object's own method or else its first component's of that name.
//
// Set the controller from code with SetController; an assigned field is
// picked up at creation, by the next setter or by the next Update.
class Animator : public Component {
public:
    static void Describe(TypeBuilder<Animator>& type);

    AnimationController* controller = nullptr;

    // Starts over in the new controller's entry states; nothing of the old one is kept.
    void SetController(AnimationController* newController);

    // A trigger stays set until a transition that tests it fires.
    void FireTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetFlag(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetInt(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetNumber(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    bool HasParameter(const std::string& name) const;

    int LayerCount() const { return controller ? static_cast<int>(controller->layers.size()) : 0; }
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;

    // Empty when the layer has no state; a layer that is not there is also an error line.
    std::string CurrentStateName(int layer = 0) const;
    bool IsInState(const std::string& name, int layer = 0) const;
    // Seconds in the current state over its clip's length; it keeps growing past 1
    // whether the clip loops or not, so "done playing" is >= 1. A state without
    // a clip (or with a clip of no length) reads 1.
    float NormalizedTime(int layer = 0) const;

    void OnCreate() override;
    void Update() override;

private:
    struct LayerRun {
        int state = -1;
        double time = 0;      // seconds in the state, scaled by its speed
        bool entered = true;  // no time has passed in the state yet
        float weight = 1;
    };
    struct ParameterValue {
        bool flag = false;
        int whole = 0;
        float number = 0;
    };
    // An event's method, found on this object the first time the event fires.
    struct EventTarget {
        Ref<Object> object;
        void* self = nullptr;  // the object as the method expects it; used only while it lives
        const MethodInfo* method = nullptr;
        std::shared_ptr<void> argument;
        bool failed = false;
    };

    void Restart();
    // Starts the authored controller if it was set or changed since the last start.
    void Sync() {
        if (controller != running_) Restart();
    }
    // The parameter's index, or -1 after an error line when it is missing or of another type.
    int ParameterIndex(const std::string& name, AnimationController::ParameterType type, const char* call) const;
    // The parameter's value; before the controller has started, its default.
    ParameterValue ValueOf(int index) const;
    // The layer's run; before the controller has started, how it will start.
    LayerRun RunOf(int layer) const;
    bool HasLayer(int layer, const char* call) const;
    const AnimationController::State* StateOf(int layer, const LayerRun& run) const;
    bool Holds(const AnimationController::Condition& condition) const;
    bool TryTransition(std::size_t layer, const AnimationController::Transition& transition, bool fromAny);
    void EvaluateTransitions(std::size_t layer);
    // False when a called method replaced the controller, which ends this frame's work.
    bool Advance(std::size_t layer, float deltaTime);
    bool Fire(const AnimationClip& clip, const AnimationClip::Event& event);
    void ApplyPose();
    void ApplyCurve(const AnimationClip& clip, const AnimationClip::Curve& curve, float time);
    void ReportCurve(const AnimationClip& clip, const AnimationClip::Curve& curve, const std::string& field,
                     const std::string& message);

    const AnimationController* running_ = nullptr;
    std::vector<LayerRun> layers_;
    std::vector<ParameterValue> parameters_;
    std::map<const AnimationClip::Event*, EventTarget> eventTargets_;
    std::set<const AnimationClip::Curve*> reportedCurves_;  // each broken curve is reported once
    int generation_ = 0;                                    // bumped on every restart
};

}  // namespace simmer
