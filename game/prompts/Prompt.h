#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/RunLocal.h"
#include "engine/events/Event.h"
#include "game/framework/PoolObject.h"

namespace simmer {

class InputListener;

// Base of every prompt. Outcomes go to the scene's InputListener: the
// specific event first, then the one for every outcome.
class Prompt : public PoolObject {
public:
    static void Describe(TypeBuilder<Prompt>& type);

    // Time left, or path left, within float rounding of none is none: 3 s counted
    // down in 1/60 s frames leaves a few millionths.
    static constexpr float kRounding = 1e-5f;

    Event<> OnSuccessfulInput;
    Event<> OnFailedInput;

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

protected:
    static InputListener* Listener();
    // A fault of the prompt's authored data, logged once per prompt name and
    // text however many pooled copies share it.
    void ReportFault(std::string_view fault) const;

private:
    static RunLocal<Ref<InputListener>> inputListener;
};

}  // namespace simmer
