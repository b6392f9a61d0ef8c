#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/kitchen/HeatSetting.h"

namespace simmer {

class Animator;
class Image;

// The flame under the cookware: hidden while the stove is off, otherwise its
// animator's "State" follows the heat setting.
class FlameAnimationController : public Component {
public:
    static void Describe(TypeBuilder<FlameAnimationController>& type);

    void Start() override;
    // Bound to the stove's OnStoveSettingChanged.
    void UpdateFlame(HeatSetting heatSetting);

private:
    void Fetch();

    Ref<Image> image;
    Ref<Animator> animator;
    bool fetched = false;
    bool updated = false;
};

}  // namespace simmer
