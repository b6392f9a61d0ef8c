#pragma once

namespace simmer {

template <class T>
class TypeBuilder;

// How a start of cooking treats the ingredient's current state.
struct StateSwitchOption {
    static void Describe(TypeBuilder<StateSwitchOption>& type);

    // On: carry on from the current state and time; off: start again from the first state.
    bool continuePreviousState = false;
    // On: keep cooking and advance the states; off: only apply the reset, cooking stays stopped.
    bool automaticallySwitchState = false;

    StateSwitchOption() = default;
    StateSwitchOption(bool _continuePreviousState, bool _automaticallySwitchState)
        : continuePreviousState(_continuePreviousState), automaticallySwitchState(_automaticallySwitchState) {}
};

}  // namespace simmer
