#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/data/Asset.h"

namespace simmer {

// The state machines an Animator runs, read from "<Name>.controller.json":
// parameters, clips, and layers of states joined by transitions.
class AnimationController : public Asset {
public:
    enum class ParameterType { Trigger, Bool, Int, Float };

    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Trigger;
        bool flag = false;  // triggers and bools
        int whole = 0;
        float number = 0;
    };

    struct Condition {
        enum class Mode { Set, Equals, NotEquals, Greater, Less };
        int parameter = 0;  // index into parameters
        Mode mode = Mode::Set;
        bool flag = false;
        int whole = 0;
        float number = 0;
    };

    struct Transition {
        int to = 0;  // state index in the same layer
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1;  // normalised time of the source state
        // Read and kept for authors; states switch at once, with no blending.
        float duration = 0;
        // Any-state transitions leave the current state alone unless this is set,
        // so that a held condition does not restart it every frame.
        bool toSelf = false;
    };

    struct State {
        std::string name;
        const AnimationClip* clip = nullptr;  // none: an empty state that poses nothing
        float speed = 1;
        std::vector<Transition> transitions;
    };

    struct Layer {
        std::string name;
        float weight = 1;
        int entry = 0;
        std::vector<State> states;
        std::vector<Transition> anyState;  // tried before the current state's own

        int FindState(std::string_view stateName) const;
    };

    std::string file;  // for error lines
    std::vector<Parameter> parameters;
    std::vector<std::unique_ptr<AnimationClip>> clips;  // boxed: states point at them
    std::vector<Layer> layers;

    int FindParameter(std::string_view parameterName) const;  // -1 when there is none
    const AnimationClip* FindClip(std::string_view clipName) const;

    // Reads the whole file. Each fault is one error line naming the file and
    // the JSON pointer; what does not depend on it still loads.
    void Read(const Json& json, ReadContext& context);

    static const char* TypeName(ParameterType type);
};

}  // namespace simmer
