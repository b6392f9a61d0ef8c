/*
 * Reads an animation controller's records and turns the names in them into indices and pointers.
 * The Describe methods tell the type registry which fields a record has, and each record's Finish
 * checks what it can judge alone, leaving a mark such as `valid` or `read` for the level above.
 * The controller's Finish does what needs the whole: it drops unusable parameters and clips first,
 * then each layer's states, and only then links transitions, conditions and entry states. That
 * order matters because links are positions in the lists that remain. Faults become error lines
 * through the ReadContext, and the rest of the controller is still read.
 */
#include "engine/animation/AnimationController.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/data/TypeBuilder.h"

namespace simmer {
namespace {

using Condition = AnimationController::Condition;
using Parameter = AnimationController::Parameter;
using ParameterType = AnimationController::ParameterType;
using Transition = AnimationController::Transition;

constexpr EnumName<ParameterType> kParameterTypes[] = {{"trigger", ParameterType::Trigger},
                                                       {"bool", ParameterType::Bool},
                                                       {"int", ParameterType::Int},
                                                       {"float", ParameterType::Float}};

std::string Number(float value) { return "the number " + fmt::format("{}", value); }

// False (after an error line, with `value` back at `fallback`) when it is below 0.
bool CheckNonNegative(float& value, float fallback, ReadContext& context, const std::string& pointer) {
    // Written as `>= 0` so that NaN fails as well: every comparison with NaN is false, so it takes
    // the error path and is replaced by the fallback.
    if (value >= 0) return true;
    context.Error(pointer, "expected 0 or more, found " + Number(value));
    value = fallback;
    return false;
}

// Resolves one condition against the controller's parameters: finds the parameter, works out which
// comparison was authored, then reads the operand as the parameter's type. For a float parameter
// with "greater": 0.5, the third operand is the one given, so the mode becomes Greater and 0.5 is
// read into `number`. Returns false after an error line, and the caller then drops the whole
// transition.
bool LinkCondition(const AnimationController& controller, Condition& condition, ReadContext& context,
                   const std::string& pointer) {
    // The link is an index into `parameters`, so this must run after the controller has removed
    // invalid and duplicate parameters; removing one later would shift the positions.
    condition.parameter = controller.FindParameter(condition.parameterName);
    if (condition.parameter < 0) {
        context.Error(PointerTo(pointer, "parameter"), "there is no parameter '" + condition.parameterName + "'");
        return false;
    }
    const Parameter& parameter = controller.parameters[static_cast<std::size_t>(condition.parameter)];

    // The order here must match `kModes` below, since one index serves both. The strings also end
    // up in error pointers, so they must stay equal to the field names in Condition::Describe.
    const std::pair<const char*, const UnreadValue*> operands[] = {{"equals", &condition.equals},
                                                                  {"notEquals", &condition.notEquals},
                                                                  {"greater", &condition.greater},
                                                                  {"less", &condition.less}};
    static constexpr Condition::Mode kModes[] = {Condition::Mode::Equals, Condition::Mode::NotEquals,
                                                 Condition::Mode::Greater, Condition::Mode::Less};
    const UnreadValue* operand = nullptr;
    const char* modeName = nullptr;
    int comparisons = 0;
    // Runs through all four without stopping early, because the count decides whether the
    // condition is well formed. With two given, the later one stays in `operand` and `mode`, but
    // every path below rejects that count.
    for (std::size_t i = 0; i < std::size(operands); ++i) {
        if (!operands[i].second->Given()) continue;
        ++comparisons;
        operand = operands[i].second;
        modeName = operands[i].first;
        condition.mode = kModes[i];
    }
    // A trigger has no operand to compare, so it must come before the check for exactly one
    // comparison, which would refuse it.
    if (parameter.type == ParameterType::Trigger) {
        if (comparisons != 0) {
            context.Error(PointerTo(pointer, modeName), "a trigger is only tested for being set; give no comparison");
            return false;
        }
        condition.mode = Condition::Mode::Set;
        return true;
    }
    if (comparisons != 1) {
        context.Error(pointer, "expected one comparison of the " +
                                   std::string(AnimationController::TypeName(parameter.type)) + " parameter '" +
                                   parameter.name + "'");
        return false;
    }
    const std::string operandPointer = PointerTo(pointer, modeName);
    // A failed read shows up as a higher error count, compared at the end. Errors reported earlier
    // for other parts of the file do not count against this condition.
    const int before = context.ErrorCount();
    switch (parameter.type) {
        case ParameterType::Bool:
            if (condition.mode != Condition::Mode::Equals) {
                context.Error(operandPointer, "a bool parameter is compared with \"equals\" only");
                return false;
            }
            ReadValue(condition.flag, operand->Value(), context, operandPointer);
            break;
        // Whole numbers accept all four comparisons, so no mode is checked here, unlike bool
        // (equals only) and float (greater or less only).
        case ParameterType::Int: ReadValue(condition.whole, operand->Value(), context, operandPointer); break;
        case ParameterType::Float:
            if (condition.mode != Condition::Mode::Greater && condition.mode != Condition::Mode::Less) {
                context.Error(operandPointer, "a float parameter is compared with \"greater\" or \"less\"");
                return false;
            }
            ReadValue(condition.number, operand->Value(), context, operandPointer);
            break;
        // Triggers have already returned above; the case only completes the switch.
        case ParameterType::Trigger: break;
    }
    return context.ErrorCount() == before;
}

// Links each transition to its state and its conditions to their parameters;
// a transition missing one of its conditions would fire too early, so it is dropped.
template <class T>
void LinkTransitions(const AnimationController& controller, const AnimationController::Layer& layer,
                     std::vector<T>& transitions, ReadContext& context, const std::string& pointer) {
    // Survivors are collected in a new list, while `t` keeps counting authored positions, so error
    // pointers still match the file after an earlier transition was dropped.
    std::vector<T> linked;
    for (std::size_t t = 0; t < transitions.size(); ++t) {
        T& transition = transitions[t];
        // Its own Finish marked it as unusable, so it is dropped here without a second error line.
        if (!transition.valid) continue;
        const std::string transitionPointer = PointerTo(pointer, t);
        transition.to = layer.FindState(transition.toName);
        if (transition.to < 0) {
            context.Error(PointerTo(transitionPointer, "to"),
                          "there is no state '" + transition.toName + "' in the layer '" + layer.name + "'");
            continue;
        }
        bool ok = true;
        for (std::size_t c = 0; c < transition.conditions.size(); ++c) {
            // The call stands left of `&& ok` so that it runs for every condition, even after one
            // has failed. The other way round, only the first faulty condition would be reported.
            ok = LinkCondition(controller, transition.conditions[c], context,
                               PointerTo(PointerTo(transitionPointer, "conditions"), c)) &&
                 ok;
        }
        if (ok) linked.push_back(std::move(transition));
    }
    transitions = std::move(linked);
}

}  // namespace

std::span<const EnumName<AnimationController::ParameterType>> EnumNamesOf(AnimationController::ParameterType) {
    return kParameterTypes;
}

const char* AnimationController::TypeName(ParameterType type) { return EnumToString(type); }

// ---------------------------------------------------------------- records

void AnimationController::Parameter::Describe(TypeBuilder<Parameter>& type) {
    // "default" is kept unread because its type depends on "type"; Finish reads it once both are
    // known.
    type.Field("name", &Parameter::name)
        .Required()
        .Field("type", &Parameter::type)
        .Required()
        .Field("default", &Parameter::initial)
        .Finish(&Parameter::Finish);
}

void AnimationController::Parameter::Finish(ReadContext& context, const std::string& pointer, bool clean) {
    valid = clean;
    if (!valid) return;
    if (name.empty()) {
        context.Error(PointerTo(pointer, "name"), "expected the name of the parameter");
        valid = false;
        return;
    }
    // Without a default, the value keeps what the member was initialised with. A default that does
    // not read leaves `valid` true, so conditions naming the parameter still link instead of
    // adding errors about an unknown name.
    if (!initial.Given()) return;
    const std::string defaultPointer = PointerTo(pointer, "default");
    switch (type) {
        case ParameterType::Trigger:
        case ParameterType::Bool: ReadValue(flag, initial.Value(), context, defaultPointer); break;
        case ParameterType::Int: ReadValue(whole, initial.Value(), context, defaultPointer); break;
        case ParameterType::Float: ReadValue(number, initial.Value(), context, defaultPointer); break;
    }
}

void AnimationController::Condition::Describe(TypeBuilder<Condition>& type) {
    type.Field("parameter", &Condition::parameterName)
        .Required()
        .Field("equals", &Condition::equals)
        .Field("notEquals", &Condition::notEquals)
        .Field("greater", &Condition::greater)
        .Field("less", &Condition::less)
        .Finish(&Condition::Finish);
}

// Only the record's own reading is judged here. The parameter's name and the comparison need the
// controller's parameter list, so LinkCondition checks them later.
void AnimationController::Condition::Finish(ReadContext&, const std::string&, bool clean) { valid = clean; }

void AnimationController::Transition::Describe(TypeBuilder<Transition>& type) {
    type.Field("to", &Transition::toName)
        .Required()
        .Field("conditions", &Transition::conditions)
        .Field("timed", &Transition::timed)
        .Field("atTime", &Transition::atTime)
        .FormerName("hasExitTime", "timed")
        .FormerName("exitTime", "atTime")
        .Field("duration", &Transition::duration)
        .Finish(&Transition::Finish);
}

// Both numbers are checked even if the first fails, so both can be reported. A transition without
// conditions or a time would have nothing to wait for, but that is only reported when the rest is
// in order, to avoid a follow-on error.
void AnimationController::Transition::Finish(ReadContext& context, const std::string& pointer, bool clean) {
    valid = CheckNonNegative(atTime, 1, context, PointerTo(pointer, "atTime"));
    valid = CheckNonNegative(duration, 0, context, PointerTo(pointer, "duration")) && valid && clean;
    for (const Condition& condition : conditions) valid = valid && condition.valid;
    if (valid && conditions.empty() && !timed) {
        context.Error(pointer, "a transition needs conditions or a time");
        valid = false;
    }
}

void AnimationController::FromAnyTransition::Describe(TypeBuilder<FromAnyTransition>& type) {
    type.Base<Transition>().Field("toSelf", &Transition::toSelf);
}

void AnimationController::State::Describe(TypeBuilder<State>& type) {
    type.Field("name", &State::name)
        .Required()
        .Field("clip", &State::clipName)
        .Field("speed", &State::speed)
        .Field("transitions", &State::transitions)
        .Finish(&State::Finish);
}

// A state has no `valid` flag: an empty name is what makes the controller drop it. A negative
// speed is reported and becomes 1, and the state stays, so transitions to it still link.
void AnimationController::State::Finish(ReadContext& context, const std::string& pointer, bool clean) {
    if (name.empty() && clean) context.Error(PointerTo(pointer, "name"), "expected the name of the state");
    CheckNonNegative(speed, 1, context, PointerTo(pointer, "speed"));
}

void AnimationController::Layer::Describe(TypeBuilder<Layer>& type) {
    type.Field("name", &Layer::name)
        .Field("weight", &Layer::weight)
        .Field("entry", &Layer::entryName)
        .Field("states", &Layer::states)
        .Field("fromAny", &Layer::fromAny)
        .FormerName("anyState", "fromAny")
        .Finish(&Layer::Finish);
}

// Set whether or not the fields read cleanly, so a layer with one faulty field still gets its
// states linked.
void AnimationController::Layer::Finish(ReadContext&, const std::string&, bool) { read = true; }

int AnimationController::Layer::FindState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) return static_cast<int>(i);
    }
    return -1;
}

// ---------------------------------------------------------------- the controller

void AnimationController::Describe(TypeBuilder<AnimationController>& type) {
    type.Field("parameters", &AnimationController::parameters)
        .Field("clips", &AnimationController::clips)
        .Field("layers", &AnimationController::layers)
        .Finish(&AnimationController::Finish);
}

int AnimationController::FindParameter(std::string_view parameterName) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    }
    return -1;
}

// Returns a pointer into `clips`, which states keep. Adding or removing clips after linking would
// leave those pointers dangling.
const AnimationClip* AnimationController::FindClip(std::string_view clipName) const {
    for (const auto& clip : clips) {
        if (clip.name == clipName) return &clip;
    }
    return nullptr;
}

void AnimationController::Finish(ReadContext& context, const std::string& pointer, bool) {
    file = context.File();

    // Parameters and clips first: conditions and states refer to them by name.
    std::vector<Parameter> namedParameters;
    // The first parameter of a name keeps it and later ones are dropped. Positions close up: if
    // the first of two is invalid, the second ends at index 0.
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        Parameter& parameter = parameters[i];
        if (!parameter.valid) continue;
        const bool taken = std::any_of(namedParameters.begin(), namedParameters.end(),
                                       [&](const Parameter& p) { return p.name == parameter.name; });
        if (taken) {
            context.Error(PointerTo(PointerTo(PointerTo(pointer, "parameters"), i), "name"),
                          "another parameter is already named '" + parameter.name + "'");
            continue;
        }
        namedParameters.push_back(std::move(parameter));
    }
    parameters = std::move(namedParameters);

    std::vector<AnimationClip> namedClips;
    for (std::size_t i = 0; i < clips.size(); ++i) {
        AnimationClip& clip = clips[i];
        const std::string namePointer = PointerTo(PointerTo(PointerTo(pointer, "clips"), i), "name");
        if (clip.name.empty()) continue;  // reported as missing, or not a clip at all
        const bool taken = std::any_of(namedClips.begin(), namedClips.end(),
                                       [&](const AnimationClip& c) { return c.name == clip.name; });
        if (taken) {
            context.Error(namePointer, "another clip is already named '" + clip.name + "'");
            continue;
        }
        namedClips.push_back(std::move(clip));
    }
    clips = std::move(namedClips);

    if (layers.empty()) {
        context.Error(PointerTo(pointer, "layers"), "expected at least one layer");
        return;
    }
    for (std::size_t l = 0; l < layers.size(); ++l) {
        Layer& layer = layers[l];
        const std::string layerPointer = PointerTo(PointerTo(pointer, "layers"), l);
        if (layer.name.empty()) layer.name = "Layer " + std::to_string(l);
        // Layers above the first add to it, so they start switched off until given a weight.
        const float unstated = l == 0 ? 1.0f : 0.0f;
        // NaN stands for a weight that was not stated, and must be caught before CheckNonNegative,
        // which would report it. On the second layer, -0.5 is reported and becomes 0, while 1.5 is
        // reported and becomes 1.
        if (std::isnan(layer.weight)) {
            layer.weight = unstated;
        } else if (CheckNonNegative(layer.weight, unstated, context, PointerTo(layerPointer, "weight")) &&
                   layer.weight > 1) {
            context.Error(PointerTo(layerPointer, "weight"),
                          "expected a weight from 0 to 1, found " + Number(layer.weight));
            layer.weight = 1;
        }
        if (!layer.read) continue;

        // All states first, so that transitions may name states further down.
        const std::string statesPointer = PointerTo(layerPointer, "states");
        std::vector<State> states;
        // Remembers where each kept state was authored. With states A, A, B the second is dropped
        // and this holds 0 and 2, so an error in B's transitions points at states entry 2, not 1.
        std::vector<std::size_t> authoredAt;
        for (std::size_t s = 0; s < layer.states.size(); ++s) {
            State& state = layer.states[s];
            const std::string statePointer = PointerTo(statesPointer, s);
            if (state.name.empty()) continue;  // reported as missing, or not a state at all
            const bool taken =
                std::any_of(states.begin(), states.end(), [&](const State& other) { return other.name == state.name; });
            if (taken) {
                context.Error(PointerTo(statePointer, "name"),
                              "another state of the layer '" + layer.name + "' is already named '" + state.name + "'");
                continue;
            }
            // A state whose clip is unknown is reported but kept without one, so that transitions
            // naming it do not fail as well.
            if (!state.clipName.empty() && !(state.clip = FindClip(state.clipName))) {
                context.Error(PointerTo(statePointer, "clip"), "there is no clip '" + state.clipName + "'");
            }
            states.push_back(std::move(state));
            authoredAt.push_back(s);
        }
        layer.states = std::move(states);
        if (layer.states.empty()) {
            context.Error(statesPointer, "expected at least one state");
            continue;
        }
        for (std::size_t s = 0; s < layer.states.size(); ++s) {
            LinkTransitions(*this, layer, layer.states[s].transitions, context,
                            PointerTo(PointerTo(statesPointer, authoredAt[s]), "transitions"));
        }
        LinkTransitions(*this, layer, layer.fromAny, context, PointerTo(layerPointer, "fromAny"));
        // Looked up after duplicates are gone, as `entry` is an index into the kept states. An
        // unstated or unknown name leaves `entry` at its initial value.
        if (!layer.entryName.empty()) {
            const int found = layer.FindState(layer.entryName);
            if (found < 0) {
                context.Error(PointerTo(layerPointer, "entry"), "expected the name of a state of the layer '" +
                                                                    layer.name + "', found " +
                                                                    "the string \"" + layer.entryName + "\"");
            } else {
                layer.entry = found;
            }
        }
    }
}

}  // namespace simmer
