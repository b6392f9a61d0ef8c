#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/events/ListenerList.h"
#include "game/progression/OnStageSelect.h"

namespace simmer {

class Button;
class Image;
class SceneData;
class Sprite;
class Step;

// The look of one step icon: locked, current, or rated with its stars; a press selects the step.
class StepUI : public Component {
public:
    static void Describe(TypeBuilder<StepUI>& type);

    std::vector<Ref<SceneObject>> starRatingImages;
    Sprite* current = nullptr;
    Sprite* done = nullptr;
    Sprite* locked = nullptr;
    simmer::OnStageSelect OnStageSelect;

    void UpdateStepUI();
    void SetAsCurrent();
    void SetAsShaded();
    void InvokeOnStageSelect();
    void ClickButton();
    SceneData* GetSceneData() const;
    bool IsLocked() const;

    void OnCreate() override;
    void OnDestroy() override;

private:
    Ref<simmer::Step> step;
    Ref<Image> image;
    Ref<Button> button;
    Vec2 initialSize;
    ListenerId clickListener = 0;
};

}  // namespace simmer
