/*
 * Plays a shared, read-only controller by keeping all that changes in the animator itself: a state
 * index and time per layer, and one value per parameter, matched by index to the controller's
 * lists. Setters and Update first bring the running controller in line with the assigned one,
 * while const getters cannot and so fall back to authored start values. A frame settles
 * transitions on all layers, then moves time and calls events, then writes poses. Event methods
 * may restart the animator halfway through, so a generation count tells the frame when its layer
 * data has been replaced.
 */
#include "engine/animation/Animator.h"

#include <cmath>
#include <limits>
#include <typeindex>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeBuilder.h"

namespace simmer {
namespace {

using ParameterType = AnimationController::ParameterType;

// Frame times summed in floating point land a hair off the exact moment.
constexpr double kTolerance = 1e-6;

// Time is not wrapped, so a looping state's second pass runs from 1 to 2. Only values next to a
// whole number are snapped: with a length of 0.5, a time of 1.4999999 gives 2.9999998 and reads 3,
// so a test for >= 3 holds on the expected frame. The early return also keeps a zero length out of
// the division.
double Normalized(const AnimationController::State* state, double time) {
    if (!state || !state->clip || state->clip->length <= 0) return 1;
    double n = time / state->clip->length;
    const double whole = std::round(n);
    return std::fabs(n - whole) < kTolerance ? whole : n;
}

}  // namespace

void Animator::Describe(TypeBuilder<Animator>& type) {
    type.Field("controller", &Animator::controller)
        .Method("FireTrigger", &Animator::FireTrigger)
        .FormerName("SetTrigger", "FireTrigger")
        .Method("ResetTrigger", &Animator::ResetTrigger);
}

void Animator::OnCreate() {
    if (controller != running_) {
        Restart();
    } else if (running_ && Enabled()) {
        ApplyPose();  // started from code before its object was first active
    }
}

// Restarts even when given the controller already running, which puts its layers and parameters
// back to their start values.
void Animator::SetController(AnimationController* newController) {
    controller = newController;
    Restart();
}

void Animator::Restart() {
    // Fire compares this count around a method call, so it must change on every restart, even one
    // with the same controller.
    ++generation_;
    running_ = controller;
    layers_.clear();
    parameters_.clear();
    // Both tables are keyed by addresses inside the old controller's clips, so they cannot outlive
    // it here. Clearing them also lets failed bindings be tried again and broken curves be
    // reported again.
    eventTargets_.clear();
    reportedCurves_.clear();
    if (!running_) return;
    for (const auto& parameter : running_->parameters) {
        parameters_.push_back({parameter.flag, parameter.whole, parameter.number});
    }
    // RunOf(l) is called while layers_ holds just l entries, so its check for a live run fails and
    // it returns the authored start. Filling layers_ to full size beforehand would make it return
    // blank runs instead.
    for (std::size_t l = 0; l < running_->layers.size(); ++l) layers_.push_back(RunOf(static_cast<int>(l)));
    if (Enabled()) ApplyPose();
}

// ---------------------------------------------------------------- parameters

int Animator::ParameterIndex(const std::string& name, ParameterType type, const char* call) const {
    const int index = controller ? controller->FindParameter(name) : -1;
    if (index < 0) {
        Log::Error("Animator on '{0}': {1}: there is no parameter '{2}'", Owner().Path(), call, name);
        return -1;
    }
    const ParameterType actual = controller->parameters[static_cast<std::size_t>(index)].type;
    if (actual != type) {
        Log::Error("Animator on '{0}': {1}: the parameter '{2}' is of type {3}, not {4}", Owner().Path(), call, name,
                   AnimationController::TypeName(actual), AnimationController::TypeName(type));
        return -1;
    }
    return index;
}

// Getters are const and cannot Sync. With a newly assigned controller, parameters_ still belongs
// to the old one, so an index found in the new one must be read from its authored defaults.
Animator::ParameterValue Animator::ValueOf(int index) const {
    if (controller == running_) return parameters_[static_cast<std::size_t>(index)];
    const auto& parameter = controller->parameters[static_cast<std::size_t>(index)];
    return {parameter.flag, parameter.whole, parameter.number};
}

// Sync comes first in every setter: ParameterIndex searches the assigned controller, and its index
// fits parameters_ only once that controller is the running one.
void Animator::FireTrigger(const std::string& name) {
    Sync();
    if (int i = ParameterIndex(name, ParameterType::Trigger, "FireTrigger"); i >= 0) parameters_[i].flag = true;
}

void Animator::ResetTrigger(const std::string& name) {
    Sync();
    if (int i = ParameterIndex(name, ParameterType::Trigger, "ResetTrigger"); i >= 0) parameters_[i].flag = false;
}

void Animator::SetFlag(const std::string& name, bool value) {
    Sync();
    if (int i = ParameterIndex(name, ParameterType::Bool, "SetFlag"); i >= 0) parameters_[i].flag = value;
}

bool Animator::GetBool(const std::string& name) const {
    const int i = ParameterIndex(name, ParameterType::Bool, "GetBool");
    return i >= 0 && ValueOf(i).flag;
}

void Animator::SetInt(const std::string& name, int value) {
    Sync();
    if (int i = ParameterIndex(name, ParameterType::Int, "SetInt"); i >= 0) parameters_[i].whole = value;
}

int Animator::GetInteger(const std::string& name) const {
    const int i = ParameterIndex(name, ParameterType::Int, "GetInteger");
    return i >= 0 ? ValueOf(i).whole : 0;
}

void Animator::SetNumber(const std::string& name, float value) {
    Sync();
    if (int i = ParameterIndex(name, ParameterType::Float, "SetNumber"); i >= 0) parameters_[i].number = value;
}

float Animator::GetFloat(const std::string& name) const {
    const int i = ParameterIndex(name, ParameterType::Float, "GetFloat");
    return i >= 0 ? ValueOf(i).number : 0.0f;
}

bool Animator::HasParameter(const std::string& name) const {
    return controller && controller->FindParameter(name) >= 0;
}

// ---------------------------------------------------------------- layers

bool Animator::HasLayer(int layer, const char* call) const {
    if (controller && layer >= 0 && static_cast<std::size_t>(layer) < controller->layers.size()) return true;
    Log::Error("Animator on '{0}': {1}: there is no layer {2}", Owner().Path(), call, layer);
    return false;
}

// Gives a copy, so changes to a layer must go through layers_ directly. The caller has already
// checked the layer number, as with HasLayer. A layer without states gets -1, which StateOf turns
// into null.
Animator::LayerRun Animator::RunOf(int layer) const {
    if (controller == running_ && static_cast<std::size_t>(layer) < layers_.size()) return layers_[layer];
    const auto& data = controller->layers[static_cast<std::size_t>(layer)];
    LayerRun run;
    run.state = data.states.empty() ? -1 : data.entry;
    run.weight = data.weight;
    return run;
}

// Looks the index up in the assigned controller, so the run must come from that same one: RunOf
// ensures this for getters, and Sync does for Update.
const AnimationController::State* Animator::StateOf(int layer, const LayerRun& run) const {
    if (run.state < 0) return nullptr;
    return &controller->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(run.state)];
}

void Animator::SetLayerWeight(int layer, float weight) {
    Sync();
    if (!HasLayer(layer, "SetLayerWeight")) return;
    layers_[layer].weight = math::ClampUnit(weight);
}

float Animator::GetLayerWeight(int layer) const { return HasLayer(layer, "GetLayerWeight") ? RunOf(layer).weight : 0; }

std::string Animator::CurrentStateName(int layer) const {
    if (!HasLayer(layer, "CurrentStateName")) return {};
    const auto* state = StateOf(layer, RunOf(layer));
    return state ? state->name : std::string();
}

bool Animator::IsInState(const std::string& name, int layer) const {
    if (!HasLayer(layer, "IsInState")) return false;
    const auto* state = StateOf(layer, RunOf(layer));
    return state && state->name == name;
}

float Animator::NormalizedTime(int layer) const {
    if (!HasLayer(layer, "NormalizedTime")) return 0;
    const LayerRun run = RunOf(layer);
    return static_cast<float>(Normalized(StateOf(layer, run), run.time));
}

// ---------------------------------------------------------------- the frame

void Animator::Update() {
    Sync();
    if (!running_) return;
    // Transitions of all layers are settled before any event is called, so a trigger set by an
    // event method is first tested in the next Update. Layers share parameters_ and go in order: a
    // trigger used up by layer 0 is already off when layer 1 tests it.
    for (std::size_t l = 0; l < layers_.size(); ++l) EvaluateTransitions(l);
    const float deltaTime = Time::DeltaTime();
    for (std::size_t l = 0; l < layers_.size(); ++l) {
        // On false the layers belong to a new start, which Restart has already posed if the
        // animator is enabled, so the old frame must not go on.
        if (!Advance(l, deltaTime)) return;
    }
    ApplyPose();
}

// The parameter's type decides which stored value is compared. A bool matches the authored flag,
// so a condition can also wait for false. Floats have no equality test: whatever is not Greater is
// taken as Less.
bool Animator::Holds(const AnimationController::Condition& condition) const {
    using Mode = AnimationController::Condition::Mode;
    const auto index = static_cast<std::size_t>(condition.parameter);
    const ParameterValue& value = parameters_[index];
    switch (running_->parameters[index].type) {
        case ParameterType::Trigger: return value.flag;
        case ParameterType::Bool: return value.flag == condition.flag;
        case ParameterType::Int:
            switch (condition.mode) {
                case Mode::Equals: return value.whole == condition.whole;
                case Mode::NotEquals: return value.whole != condition.whole;
                case Mode::Greater: return value.whole > condition.whole;
                case Mode::Less: return value.whole < condition.whole;
                case Mode::Set: return false;
            }
            return false;
        case ParameterType::Float:
            return condition.mode == Mode::Greater ? value.number > condition.number : value.number < condition.number;
    }
    return false;
}

bool Animator::TryTransition(std::size_t layer, const AnimationController::Transition& transition, bool fromAny) {
    LayerRun& run = layers_[layer];
    if (fromAny && transition.to == run.state && !transition.toSelf) return false;
    // Tested on unwrapped time, so an atTime of 2.5 waits two and a half passes. The tolerance
    // lets 0.7499995 pass for 0.75. A state without a clip counts as 1 and meets an atTime of 1 at
    // once.
    if (transition.timed &&
        Normalized(StateOf(static_cast<int>(layer), run), run.time) + kTolerance < transition.atTime) {
        return false;
    }
    for (const auto& condition : transition.conditions) {
        if (!Holds(condition)) return false;
    }
    // Triggers are cleared only after every condition has held. Clearing them during the test
    // would lose a trigger when a later condition fails and the transition does not happen.
    for (const auto& condition : transition.conditions) {
        if (running_->parameters[static_cast<std::size_t>(condition.parameter)].type == ParameterType::Trigger) {
            parameters_[static_cast<std::size_t>(condition.parameter)].flag = false;
        }
    }
    run.state = transition.to;
    run.time = 0;
    // Tells Advance, later in the same Update, to include events at time 0 of the new state.
    run.entered = true;
    return true;
}

// Returns at the first transition taken, so a layer changes state at most once per frame and
// authored order is priority.
void Animator::EvaluateTransitions(std::size_t layer) {
    const int state = layers_[layer].state;
    if (state < 0) return;
    const auto& data = running_->layers[layer];
    for (const auto& transition : data.fromAny) {
        if (TryTransition(layer, transition, true)) return;
    }
    for (const auto& transition : data.states[static_cast<std::size_t>(state)].transitions) {
        if (TryTransition(layer, transition, false)) return;
    }
}

bool Animator::Advance(std::size_t layer, float deltaTime) {
    LayerRun& run = layers_[layer];
    const auto* state = StateOf(static_cast<int>(layer), run);
    if (!state) return true;
    const double from = run.time;
    const bool entered = run.entered;
    // Time and the entered mark are stored before any event is called, so a method asking for
    // NormalizedTime sees the new time, and run is not touched after a call that may have cleared
    // layers_.
    run.time += static_cast<double>(deltaTime) * state->speed;
    run.entered = false;
    const AnimationClip* clip = state->clip;
    // Time has already moved on here, so events passed at weight 0 are dropped, not saved up for
    // when the weight rises.
    if (run.weight <= 0 || !clip || clip->events.empty()) return true;

    // Events in (from, to]; on entering the state the start itself counts, so
    // an event at 0 fires once. A frame that jumps past an event still fires it.
    const double low = entered ? -std::numeric_limits<double>::infinity() : from + kTolerance;
    // This frame's upper bound equals the next frame's lower one, so the windows meet without
    // overlap. An event at 0.5 fires in a frame ending at 0.4999999, as the bound is 0.5000009,
    // and the next frame starts above it.
    const double high = run.time + kTolerance;
    if (!clip->loop) {
        for (const auto& event : clip->events) {
            if (event.time > low && event.time <= high && !Fire(*clip, event)) return false;
        }
        return true;
    }
    // Looping: once per pass, for every pass this frame covers.
    const double length = clip->length;
    // On entry low is minus infinity, which cannot be converted to a pass number, so counting
    // starts at 0. Otherwise it starts a pass early and the window test below sorts out the
    // extras. With length 1, an event at 0.5 and a frame from 0.9 to 2.6, passes 0 to 2 give 0.5,
    // 1.5 and 2.5, and the last two fire.
    const auto firstPass = entered ? 0L : std::max(0L, static_cast<long>(std::floor(low / length)) - 1);
    const auto lastPass = static_cast<long>(std::floor(high / length));
    for (long pass = firstPass; pass <= lastPass; ++pass) {
        for (const auto& event : clip->events) {
            const double at = event.time + static_cast<double>(pass) * length;
            if (at > low && at <= high && !Fire(*clip, event)) return false;
        }
    }
    return true;
}

bool Animator::Fire(const AnimationClip& clip, const AnimationClip::Event& event) {
    EventTarget& target = eventTargets_[&event];
    // An empty reference means not yet bound, or that the bound object is gone, and either leads
    // to a new binding. A failed one is remembered, so it is not tried again until a restart.
    if (!target.object.Get() && !target.failed) {
        // Bound like an authored listener on this object, the first time it fires.
        ReadContext context(clip.file);
        detail::BindingTarget binding;
        target.failed = !detail::BindMethod(Owner(), Owner().Path(), event.component.empty() ? nullptr : &event.component,
                                            event.method, event.argument.Given() ? &event.argument.Value() : nullptr,
                                            typeid(void), context, event.pointer, binding);
        if (!target.failed) {
            target.object = binding.object;
            target.self = binding.self;
            target.method = binding.method;
            target.argument = binding.argument;
        }
    }
    // An event that cannot be called still returns true, so the remaining events and the pose go
    // ahead.
    if (target.failed || !target.object.Get()) return true;
    const int generation = generation_;
    // Copied out: the call may restart this animator, which clears the table.
    const MethodInfo* method = target.method;
    void* self = target.self;
    // Sharing ownership keeps the argument alive through the call even if a restart erases the
    // table entry that held it.
    const std::shared_ptr<void> argument = target.argument;
    method->call(self, argument.get());
    return generation == generation_;
}

void Animator::ApplyPose() {
    // Layers write in ascending order, so where two drive the same field the higher one's value is
    // what remains.
    for (std::size_t l = 0; l < layers_.size(); ++l) {
        const LayerRun& run = layers_[l];
        const auto* state = StateOf(static_cast<int>(l), run);
        if (run.weight <= 0 || !state || !state->clip) continue;
        const float time = state->clip->LocalTime(run.time);
        for (const auto& curve : state->clip->curves) ApplyCurve(*state->clip, curve, time);
    }
}

void Animator::ReportCurve(const AnimationClip& clip, const AnimationClip::Curve& curve, const std::string& field,
                           const std::string& message) {
    // The curve alone is the key, so after one report a different fault on the same curve stays
    // silent until the next restart.
    if (!reportedCurves_.insert(&curve).second) return;
    ReadContext(clip.file).Error(PointerTo(curve.pointer, field), message);
}

void Animator::ApplyCurve(const AnimationClip& clip, const AnimationClip::Curve& curve, float time) {
    SceneObject* target = curve.path.empty() ? &Owner() : Owner().Find(curve.path);
    if (!target) {
        ReportCurve(clip, curve, "path", "'" + Owner().Path() + "' has no child at '" + curve.path + "'");
        return;
    }
    const AnimationClip::Target& driven = curve.target;
    void* self = nullptr;
    // Transform and SceneObject are reached directly from the target. Other types are searched for
    // among its components, and the first that selfOf accepts is driven.
    if (driven.type->type == typeid(Transform)) {
        self = &target->transform;
    } else if (driven.type->type == typeid(SceneObject)) {
        self = target;
    } else {
        for (std::size_t i = 0; i < target->ComponentCount() && !self; ++i) {
            self = driven.type->selfOf(target->GetComponentAt(i));
        }
    }
    if (!self) {
        ReportCurve(clip, curve, "property", "'" + target->Path() + "' has no " + driven.type->name + " for " +
                                                 curve.property);
        return;
    }
    const FieldValue pose = curve.Sample(time);
    if (driven.channel < 0) {
        driven.field->set(self, pose);
        return;
    }
    // A curve for a single channel must leave the others as they are, so the whole value is read,
    // changed and written back: channel 1 sampled as 5 turns 1, 2, 3 into 1, 5, 3.
    FieldValue value = driven.field->get(self);
    value.numbers[static_cast<std::size_t>(driven.channel)] = pose.numbers[0];
    driven.field->set(self, value);
}

}  // namespace simmer
