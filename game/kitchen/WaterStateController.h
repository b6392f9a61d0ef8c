#pragma once

#include <cstdint>
#include <span>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/EnumName.h"
#include "game/kitchen/WaterSfx.h"

namespace simmer {

class Animator;
class AudioSource;

// The water in the pot: its look (the animator's integer "State") and its sound.
class WaterStateController : public Component {
public:
    static void Describe(TypeBuilder<WaterStateController>& type);

    // The pouring levels are numbered so that a pour can step through them by adding one.
    enum class WaterState : std::int32_t {
        None = 0,
        Pouring = 1,
        Still = 2,
        Simmering = 3,
        Pouring1 = 10,
        Pouring2 = 11,
        Pouring3 = 12,
        Pouring4 = 13,
        Pouring5 = 14,
        Pouring6 = 15,
    };

    WaterSfx sfx;

    void SwitchState(WaterState waterState);
    void SwitchState(int state);

    void OnCreate() override;

private:
    Ref<Animator> animator;
    Ref<AudioSource> audioSource;
};

const char* ToString(WaterStateController::WaterState state);
std::span<const EnumName<WaterStateController::WaterState>> EnumNamesOf(WaterStateController::WaterState);

}  // namespace simmer
