#include "engine/animation/AnimationController.h"

#include <nlohmann/json.hpp>

#include "engine/data/TypeBuilder.h"

namespace simmer {
namespace {

using Condition = AnimationController::Condition;
using Parameter = AnimationController::Parameter;
using ParameterType = AnimationController::ParameterType;
using Transition = AnimationController::Transition;

const std::vector<std::string>& ParameterTypeNames() {
    static const std::vector<std::string> names = {"trigger", "bool", "int", "float"};
    return names;
}

// The array at `key`, or null (with an error when it is there but not an array).
const Json* FindArray(const Json& object, const char* key, ReadContext& context, const std::string& pointer) {
    auto it = object.find(key);
    if (it == object.end()) return nullptr;
    if (!it->is_array()) {
        context.Error(PointerTo(pointer, key), "expected an array, found " + DescribeJson(*it));
        return nullptr;
    }
    return &*it;
}

// A required, non-empty name; false after an error line.
bool ReadName(std::string& out, const Json& object, const char* what, ReadContext& context,
              const std::string& pointer) {
    auto it = object.find("name");
    if (it == object.end() || !it->is_string() || it->get<std::string>().empty()) {
        context.Error(PointerTo(pointer, "name"), std::string("expected the name of ") + what);
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool ReadNonNegative(float& out, const Json& object, const char* key, ReadContext& context,
                     const std::string& pointer) {
    auto it = object.find(key);
    if (it == object.end()) return true;
    const int before = context.ErrorCount();
    float value = out;
    ReadValue(value, *it, context, PointerTo(pointer, key));
    if (context.ErrorCount() != before) return false;
    if (value < 0) {
        context.Error(PointerTo(pointer, key), "expected 0 or more, found " + DescribeJson(*it));
        return false;
    }
    out = value;
    return true;
}

bool ReadCondition(const AnimationController& controller, Condition& condition, const Json& value, ReadContext& context,
                   const std::string& pointer) {
    if (!detail::ExpectObject(value, {"parameter", "equals", "notEquals", "greater", "less"}, "a condition", context,
                              pointer)) {
        return false;
    }
    auto name = value.find("parameter");
    if (name == value.end() || !name->is_string()) {
        context.Error(PointerTo(pointer, "parameter"), "expected the name of a parameter");
        return false;
    }
    condition.parameter = controller.FindParameter(name->get<std::string>());
    if (condition.parameter < 0) {
        context.Error(PointerTo(pointer, "parameter"), "there is no parameter '" + name->get<std::string>() + "'");
        return false;
    }
    const Parameter& parameter = controller.parameters[static_cast<std::size_t>(condition.parameter)];

    static constexpr std::pair<const char*, Condition::Mode> kModes[] = {{"equals", Condition::Mode::Equals},
                                                                         {"notEquals", Condition::Mode::NotEquals},
                                                                         {"greater", Condition::Mode::Greater},
                                                                         {"less", Condition::Mode::Less}};
    const Json* operand = nullptr;
    const char* modeName = nullptr;
    int comparisons = 0;
    for (const auto& [key, mode] : kModes) {
        auto it = value.find(key);
        if (it == value.end()) continue;
        ++comparisons;
        operand = &*it;
        modeName = key;
        condition.mode = mode;
    }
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
    const int before = context.ErrorCount();
    switch (parameter.type) {
        case ParameterType::Bool:
            if (condition.mode != Condition::Mode::Equals) {
                context.Error(operandPointer, "a bool parameter is compared with \"equals\" only");
                return false;
            }
            ReadValue(condition.flag, *operand, context, operandPointer);
            break;
        case ParameterType::Int: ReadValue(condition.whole, *operand, context, operandPointer); break;
        case ParameterType::Float:
            if (condition.mode != Condition::Mode::Greater && condition.mode != Condition::Mode::Less) {
                context.Error(operandPointer, "a float parameter is compared with \"greater\" or \"less\"");
                return false;
            }
            ReadValue(condition.number, *operand, context, operandPointer);
            break;
        case ParameterType::Trigger: break;
    }
    return context.ErrorCount() == before;
}

bool ReadTransition(const AnimationController& controller, const AnimationController::Layer& layer,
                    Transition& transition, const Json& value, bool anyState, ReadContext& context,
                    const std::string& pointer) {
    const bool isObject =
        anyState ? detail::ExpectObject(value, {"to", "conditions", "hasExitTime", "exitTime", "duration", "toSelf"},
                                        "a transition", context, pointer)
                 : detail::ExpectObject(value, {"to", "conditions", "hasExitTime", "exitTime", "duration"},
                                        "a transition", context, pointer);
    if (!isObject) return false;
    auto to = value.find("to");
    if (to == value.end() || !to->is_string()) {
        context.Error(PointerTo(pointer, "to"), "expected the name of the state to go to");
        return false;
    }
    transition.to = layer.FindState(to->get<std::string>());
    if (transition.to < 0) {
        context.Error(PointerTo(pointer, "to"),
                      "there is no state '" + to->get<std::string>() + "' in the layer '" + layer.name + "'");
        return false;
    }
    bool ok = true;
    if (const Json* conditions = FindArray(value, "conditions", context, pointer)) {
        for (std::size_t i = 0; i < conditions->size(); ++i) {
            Condition condition;
            // A transition missing one of its conditions would fire too early: it is dropped instead.
            if (ReadCondition(controller, condition, (*conditions)[i], context,
                              PointerTo(PointerTo(pointer, "conditions"), i))) {
                transition.conditions.push_back(condition);
            } else {
                ok = false;
            }
        }
    } else if (value.contains("conditions")) {
        ok = false;
    }
    const int before = context.ErrorCount();
    if (auto it = value.find("hasExitTime"); it != value.end()) {
        ReadValue(transition.hasExitTime, *it, context, PointerTo(pointer, "hasExitTime"));
    }
    ReadNonNegative(transition.exitTime, value, "exitTime", context, pointer);
    ReadNonNegative(transition.duration, value, "duration", context, pointer);
    if (auto it = value.find("toSelf"); it != value.end())
        ReadValue(transition.toSelf, *it, context, PointerTo(pointer, "toSelf"));
    if (context.ErrorCount() != before || !ok) return false;
    if (transition.conditions.empty() && !transition.hasExitTime) {
        context.Error(pointer, "a transition needs conditions or an exit time");
        return false;
    }
    return true;
}

}  // namespace

const char* AnimationController::TypeName(ParameterType type) {
    return ParameterTypeNames()[static_cast<std::size_t>(type)].c_str();
}

int AnimationController::Layer::FindState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) return static_cast<int>(i);
    }
    return -1;
}

int AnimationController::FindParameter(std::string_view parameterName) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    }
    return -1;
}

const AnimationClip* AnimationController::FindClip(std::string_view clipName) const {
    for (const auto& clip : clips) {
        if (clip->name == clipName) return clip.get();
    }
    return nullptr;
}

void AnimationController::Read(const Json& json, ReadContext& context) {
    file = context.File();
    if (!detail::ExpectObject(json, {"parameters", "clips", "layers"}, "a controller", context, "")) return;

    // Parameters and clips first: conditions and states refer to them by name.
    if (const Json* items = FindArray(json, "parameters", context, "")) {
        for (std::size_t i = 0; i < items->size(); ++i) {
            const Json& item = (*items)[i];
            const std::string pointer = PointerTo("/parameters", i);
            if (!detail::ExpectObject(item, {"name", "type", "default"}, "a parameter", context, pointer)) continue;
            Parameter parameter;
            if (!ReadName(parameter.name, item, "the parameter", context, pointer)) continue;
            if (FindParameter(parameter.name) >= 0) {
                context.Error(PointerTo(pointer, "name"),
                              "another parameter is already named '" + parameter.name + "'");
                continue;
            }
            auto type = item.find("type");
            std::size_t typeIndex = 0;
            if (type == item.end()) {
                context.Error(PointerTo(pointer, "type"), "expected one of trigger, bool, int, float");
                continue;
            }
            if (!detail::ReadEnumName(*type, context, PointerTo(pointer, "type"), ParameterTypeNames(), typeIndex)) {
                continue;
            }
            parameter.type = static_cast<ParameterType>(typeIndex);
            if (auto value = item.find("default"); value != item.end()) {
                const std::string defaultPointer = PointerTo(pointer, "default");
                switch (parameter.type) {
                    case ParameterType::Trigger:
                    case ParameterType::Bool: ReadValue(parameter.flag, *value, context, defaultPointer); break;
                    case ParameterType::Int: ReadValue(parameter.whole, *value, context, defaultPointer); break;
                    case ParameterType::Float: ReadValue(parameter.number, *value, context, defaultPointer); break;
                }
            }
            parameters.push_back(std::move(parameter));
        }
    }

    if (const Json* items = FindArray(json, "clips", context, "")) {
        for (std::size_t i = 0; i < items->size(); ++i) {
            const Json& item = (*items)[i];
            const std::string pointer = PointerTo("/clips", i);
            auto clip = std::make_unique<AnimationClip>();
            clip->Read(item, context, pointer);
            if (!item.is_object() || !ReadName(clip->name, item, "the clip", context, pointer)) continue;
            if (FindClip(clip->name)) {
                context.Error(PointerTo(pointer, "name"), "another clip is already named '" + clip->name + "'");
                continue;
            }
            clips.push_back(std::move(clip));
        }
    }

    const Json* layerItems = FindArray(json, "layers", context, "");
    if (!layerItems || layerItems->empty()) {
        if (!json.contains("layers") || layerItems) context.Error("/layers", "expected at least one layer");
        return;
    }
    for (std::size_t l = 0; l < layerItems->size(); ++l) {
        const Json& item = (*layerItems)[l];
        const std::string pointer = PointerTo("/layers", l);
        Layer& layer = layers.emplace_back();
        layer.name = "Layer " + std::to_string(l);
        // Layers above the first add to it, so they start switched off until given a weight.
        layer.weight = l == 0 ? 1.0f : 0.0f;
        if (!detail::ExpectObject(item, {"name", "weight", "entry", "states", "anyState"}, "a layer", context,
                                  pointer)) {
            continue;
        }
        if (item.contains("name")) ReadName(layer.name, item, "the layer", context, pointer);
        if (ReadNonNegative(layer.weight, item, "weight", context, pointer) && layer.weight > 1) {
            context.Error(PointerTo(pointer, "weight"),
                          "expected a weight from 0 to 1, found " + DescribeJson(item["weight"]));
            layer.weight = 1;
        }

        // All states first, so that transitions may name states further down.
        std::vector<std::size_t> stateItems;
        const Json* states = FindArray(item, "states", context, pointer);
        const std::string statesPointer = PointerTo(pointer, "states");
        for (std::size_t s = 0; states && s < states->size(); ++s) {
            const Json& stateItem = (*states)[s];
            const std::string statePointer = PointerTo(statesPointer, s);
            if (!detail::ExpectObject(stateItem, {"name", "clip", "speed", "transitions"}, "a state", context,
                                      statePointer)) {
                continue;
            }
            State state;
            if (!ReadName(state.name, stateItem, "the state", context, statePointer)) continue;
            if (layer.FindState(state.name) >= 0) {
                context.Error(PointerTo(statePointer, "name"),
                              "another state of the layer '" + layer.name + "' is already named '" + state.name + "'");
                continue;
            }
            if (auto clip = stateItem.find("clip"); clip != stateItem.end() && !clip->is_null()) {
                if (!clip->is_string()) {
                    context.Error(PointerTo(statePointer, "clip"),
                                  "expected the name of a clip, found " + DescribeJson(*clip));
                } else if (!(state.clip = FindClip(clip->get<std::string>()))) {
                    context.Error(PointerTo(statePointer, "clip"),
                                  "there is no clip '" + clip->get<std::string>() + "'");
                }
            }
            ReadNonNegative(state.speed, stateItem, "speed", context, statePointer);
            layer.states.push_back(std::move(state));
            stateItems.push_back(s);
        }
        if (layer.states.empty()) {
            context.Error(statesPointer, "expected at least one state");
            continue;
        }
        for (std::size_t s = 0; s < layer.states.size(); ++s) {
            const Json& stateItem = (*states)[stateItems[s]];
            const std::string statePointer = PointerTo(statesPointer, stateItems[s]);
            const Json* transitions = FindArray(stateItem, "transitions", context, statePointer);
            for (std::size_t t = 0; transitions && t < transitions->size(); ++t) {
                Transition transition;
                if (ReadTransition(*this, layer, transition, (*transitions)[t], false, context,
                                   PointerTo(PointerTo(statePointer, "transitions"), t))) {
                    layer.states[s].transitions.push_back(std::move(transition));
                }
            }
        }
        const Json* anyState = FindArray(item, "anyState", context, pointer);
        for (std::size_t t = 0; anyState && t < anyState->size(); ++t) {
            Transition transition;
            if (ReadTransition(*this, layer, transition, (*anyState)[t], true, context,
                               PointerTo(PointerTo(pointer, "anyState"), t))) {
                layer.anyState.push_back(std::move(transition));
            }
        }
        if (auto entry = item.find("entry"); entry != item.end()) {
            const int found = entry->is_string() ? layer.FindState(entry->get<std::string>()) : -1;
            if (found < 0) {
                context.Error(PointerTo(pointer, "entry"), "expected the name of a state of the layer '" + layer.name +
                                                               "', found " + DescribeJson(*entry));
            } else {
                layer.entry = found;
            }
        }
    }
}

}  // namespace simmer
