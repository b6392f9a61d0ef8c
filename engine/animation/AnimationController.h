#pragma once

#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/data/Asset.h"
#include "engine/data/EnumName.h"
#include "engine/data/UnreadValue.h"

namespace simmer {

// The state machines an Animator runs, read from "<Name>.controller.json" as a
// described record: parameters, clips, and layers of states joined by
// transitions. Names in it (a state's clip, a transition's state, a
// condition's parameter) are linked once the whole file is in.
class AnimationController : public Asset {
public:
    enum class ParameterType { Trigger, Bool, Int, Float };

    struct Parameter {
        static void Describe(TypeBuilder<Parameter>& type);
        void Finish(ReadContext& context, const std::string& pointer, bool clean);

        std::string name;
        ParameterType type = ParameterType::Trigger;
        UnreadValue initial;  // "default", read as the parameter's type
        bool flag = false;    // triggers and bools
        int whole = 0;
        float number = 0;
        bool valid = false;
    };

    struct Condition {
        enum class Mode { Set, Equals, NotEquals, Greater, Less };

        static void Describe(TypeBuilder<Condition>& type);
        void Finish(ReadContext& context, const std::string& pointer, bool clean);

        std::string parameterName;  // "parameter"
        // The comparisons as authored; one is read once the parameter's type is known.
        UnreadValue equals, notEquals, greater, less;

        int parameter = 0;  // index into parameters
        Mode mode = Mode::Set;
        bool flag = false;
        int whole = 0;
        float number = 0;
        bool valid = false;
    };

    struct Transition {
        static void Describe(TypeBuilder<Transition>& type);
        void Finish(ReadContext& context, const std::string& pointer, bool clean);

        std::string toName;  // "to"
        int to = 0;          // state index in the same layer
        std::vector<Condition> conditions;
        bool timed = false;
        float atTime = 1;  // normalised time of the source state
        // Read and kept for authors; states switch at once, with no blending.
        float duration = 0;
        // Any-state transitions leave the current state alone unless this is set,
        // so that a held condition does not restart it every frame.
        bool toSelf = false;
        bool valid = false;
    };

    // Only these may say "toSelf".
    struct FromAnyTransition : Transition {
        static void Describe(TypeBuilder<FromAnyTransition>& type);
    };

    struct State {
        static void Describe(TypeBuilder<State>& type);
        void Finish(ReadContext& context, const std::string& pointer, bool clean);

        std::string name;
        std::string clipName;                 // "clip"
        const AnimationClip* clip = nullptr;  // none: an empty state that poses nothing
        float speed = 1;
        std::vector<Transition> transitions;
    };

    struct Layer {
        static void Describe(TypeBuilder<Layer>& type);
        void Finish(ReadContext& context, const std::string& pointer, bool clean);

        std::string name;
        float weight = std::numeric_limits<float>::quiet_NaN();  // unstated: 1 for the first layer, else 0
        std::string entryName;                                   // "entry"
        int entry = 0;
        std::vector<State> states;
        std::vector<FromAnyTransition> fromAny;  // tried before the current state's own
        bool read = false;

        int FindState(std::string_view stateName) const;
    };

    static void Describe(TypeBuilder<AnimationController>& type);
    // Links the names and drops what is broken; each fault is one error line
    // naming the file and the JSON pointer, and what does not depend on it still loads.
    void Finish(ReadContext& context, const std::string& pointer, bool clean);

    std::string file;  // for error lines
    std::vector<Parameter> parameters;
    std::vector<AnimationClip> clips;  // not changed once read: states point at them
    std::vector<Layer> layers;

    int FindParameter(std::string_view parameterName) const;  // -1 when there is none
    const AnimationClip* FindClip(std::string_view clipName) const;

    static const char* TypeName(ParameterType type);
};

std::span<const EnumName<AnimationController::ParameterType>> EnumNamesOf(AnimationController::ParameterType);

}  // namespace simmer
